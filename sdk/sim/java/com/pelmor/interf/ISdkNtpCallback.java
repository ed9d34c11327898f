package com.pelmor.interf;

/** Network time has been obtained. */
public interface ISdkNtpCallback {
    void OnNtpGet();
}
