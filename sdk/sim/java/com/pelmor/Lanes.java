package com.pelmor;

import java.util.Map;
import java.util.TreeMap;

/**
 * The threads of the stand-in and the tasks posted to them, as the simulated native layer of
 * the game runs them: each thread runs only its own tasks, in due order (posting order among
 * equal times), either on the real clock or on a clock the game moves (advanceTo), where due
 * tasks run one at a time in due order so that runs repeat exactly.
 */
final class Lanes {
    private static final class Key implements Comparable<Key> {
        final long due;
        final long order;

        Key(long due, long order) {
            this.due = due;
            this.order = order;
        }

        @Override
        public int compareTo(Key other) {
            return due != other.due ? Long.compare(due, other.due) : Long.compare(order, other.order);
        }
    }

    private static final class Task {
        final int lane;
        final Runnable body;

        Task(int lane, Runnable body) {
            this.lane = lane;
            this.body = body;
        }
    }

    private final boolean driven;
    private final long start = System.nanoTime();
    private final TreeMap<Key, Task> tasks = new TreeMap<>();
    private final Thread[] threads;
    private long posted;
    private long drivenNow;
    private Key handedOut;
    private int running;
    private boolean stopped;

    Lanes(boolean driven, String... names) {
        this.driven = driven;
        threads = new Thread[names.length];
        for (int lane = 0; lane < names.length; ++lane) {
            final int mine = lane;
            threads[lane] = new Thread(() -> run(mine), names[lane]);
            threads[lane].setDaemon(true);
            threads[lane].start();
        }
    }

    synchronized long nowMs() {
        return driven ? drivenNow : (System.nanoTime() - start) / 1_000_000L;
    }

    synchronized void post(int lane, long delayMs, Runnable task) {
        if (stopped) {
            return;
        }
        tasks.put(new Key(nowMs() + Math.max(delayMs, 0), posted++), new Task(lane, task));
        notifyAll();
    }

    synchronized void advanceTo(long ms) throws InterruptedException {
        if (!driven) {
            return;
        }
        drivenNow = Math.max(drivenNow, ms);
        while (!stopped) {
            while (!stopped && (handedOut != null || running > 0)) {
                wait();
            }
            if (stopped || tasks.isEmpty() || tasks.firstKey().due > drivenNow) {
                return;
            }
            handedOut = tasks.firstKey();
            notifyAll();
        }
    }

    void stop() {
        synchronized (this) {
            stopped = true;
            tasks.clear();
            handedOut = null;
            notifyAll();
        }
        for (Thread thread : threads) {
            if (thread != Thread.currentThread()) {
                try {
                    thread.join();
                } catch (InterruptedException interrupted) {
                    Thread.currentThread().interrupt();
                    return;
                }
            }
        }
    }

    synchronized boolean busy() {
        return running > 0 || !tasks.isEmpty();
    }

    private Map.Entry<Key, Task> nextOf(int lane) {
        if (driven) {
            if (handedOut == null) {
                return null;
            }
            Task handed = tasks.get(handedOut);
            return handed != null && handed.lane == lane ? Map.entry(handedOut, handed) : null;
        }
        for (Map.Entry<Key, Task> entry : tasks.entrySet()) {
            if (entry.getValue().lane == lane) {
                return entry;
            }
        }
        return null;
    }

    private void run(int lane) {
        while (true) {
            Runnable body;
            synchronized (this) {
                Map.Entry<Key, Task> next = null;
                while (!stopped && next == null) {
                    next = nextOf(lane);
                    if (next == null) {
                        waitQuietly(0);
                    } else if (!driven && next.getKey().due > nowMs()) {
                        waitQuietly(next.getKey().due - nowMs());
                        next = null;
                    }
                }
                if (stopped) {
                    return;
                }
                tasks.remove(next.getKey());
                handedOut = null;
                body = next.getValue().body;
                ++running;
            }
            try {
                body.run();
            } catch (RuntimeException failure) {
                System.err.println(threads[lane].getName() + ": a task failed: " + failure);
            } finally {
                synchronized (this) {
                    --running;
                    notifyAll();
                }
            }
        }
    }

    private void waitQuietly(long ms) {
        try {
            wait(Math.max(ms, 0));
        } catch (InterruptedException interrupted) {
            stopped = true;
        }
    }
}
