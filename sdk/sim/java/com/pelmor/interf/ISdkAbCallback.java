package com.pelmor.interf;

/** Remote A/B content of an experiment has arrived. */
public interface ISdkAbCallback {
    void OnAbSuccess(String abName, boolean isCache);
}
