package com.pelmor.interf;

/** The ad events of the native SDK, as the game's ad adapter implements them. */
public interface ISdkAdCallback {
    void OnRewarded(int position);

    void OnAdClosed(int position);

    void OnAdFail(int position);

    void OnAdClick(int position);

    void OnAdShow(int position);
}
