package org.cubelane.bridge;

import java.lang.ref.PhantomReference;
import java.lang.ref.ReferenceQueue;
import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;
import java.util.Collections;
import java.util.HashSet;
import java.util.Set;

/**
 * The Java face of a native object: a java.lang.reflect.Proxy of the interface it names whose
 * every call goes to the native invoke(handle, method, args). The native side keeps its object
 * alive while the proxy is reachable; once Java has dropped the proxy, release(handle) lets it go.
 */
public final class NativeProxy implements InvocationHandler {
    private static final ReferenceQueue<Object> DROPPED = new ReferenceQueue<>();
    // The references themselves must stay reachable until their proxy has been collected.
    private static final Set<Tracked> TRACKED = Collections.synchronizedSet(new HashSet<>());

    private final long handle;

    private NativeProxy(long handle) {
        this.handle = handle;
    }

    /** A proxy of the interface named (loaded by this class's loader) for a native handle. */
    static Object create(String interfaceName, long handle) throws ClassNotFoundException {
        ClassLoader loader = NativeProxy.class.getClassLoader();
        Class<?> type = Class.forName(interfaceName, false, loader);
        Object proxy = Proxy.newProxyInstance(loader, new Class<?>[] {type}, new NativeProxy(handle));
        TRACKED.add(new Tracked(proxy, handle));
        Reaper.start();
        return proxy;
    }

    /**
     * Classes by name through the app's loader: a thread the native side attached itself finds
     * only the system classes with JNI's FindClass.
     */
    static Class<?> findClass(String name) throws ClassNotFoundException {
        return Class.forName(name, false, NativeProxy.class.getClassLoader());
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
        if (method.getDeclaringClass() == Object.class) {
            switch (method.getName()) {
                case "equals":
                    return proxy == args[0];
                case "hashCode":
                    return System.identityHashCode(proxy);
                default:
                    return "NativeProxy#" + handle;
            }
        }
        invoke(handle, method.getName(), args);
        return defaultOf(method.getReturnType());
    }

    /** The interfaces called back carry no results; anything else answers its zero value. */
    private static Object defaultOf(Class<?> type) {
        if (type == boolean.class) {
            return Boolean.FALSE;
        }
        if (type == int.class) {
            return 0;
        }
        if (type == long.class) {
            return 0L;
        }
        if (type == float.class) {
            return 0.0f;
        }
        return null;
    }

    private static native void invoke(long handle, String method, Object[] args);

    private static native void release(long handle);

    private static final class Tracked extends PhantomReference<Object> {
        final long handle;

        Tracked(Object proxy, long handle) {
            super(proxy, DROPPED);
            this.handle = handle;
        }
    }

    /** One daemon thread hands the handles of collected proxies back to the native side. */
    private static final class Reaper implements Runnable {
        private static boolean started;

        static synchronized void start() {
            if (started) {
                return;
            }
            started = true;
            Thread thread = new Thread(new Reaper(), "NativeProxy reaper");
            thread.setDaemon(true);
            thread.start();
        }

        @Override
        public void run() {
            while (true) {
                try {
                    Tracked dropped = (Tracked) DROPPED.remove();
                    TRACKED.remove(dropped);
                    release(dropped.handle);
                } catch (InterruptedException stop) {
                    return;
                }
            }
        }
    }
}
