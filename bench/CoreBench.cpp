// Hot paths of the services under the game, each beside a baseline measured in the same run:
// the benchmark "Group/Name" is compared with "Group/Baseline" (scripts/bench prints the ratio).
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/CubeMatrix.h"
#include "data/SaveData.h"
#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "framework/CallBackFunc.h"
#include "framework/EventManager.h"
#include "framework/TimerManager.h"
#include "tables/CubeMatrixSettings.h"
#include "tables/CubeTipSettings.h"
#include "tables/CubeTipsSettings.h"
#include "tables/LocalizationSettings.h"
#include "tables/TabFile.h"
#include "tables/TableFiles.h"

namespace {

// --- Event bus: one event to 8 listeners, against 8 plain std::function calls.

struct Listener {
    // Sum of the first argument of the events heard; the benchmarks send 1, so it equals the
    // number of calls.
    int received = 0;
    void On(const Vyx::EventData& data) { received += data.AsInt(0); }
};

// The bus is shared by the process, so it is reset before the listeners are added, and again
// before the vector they live in is destroyed. The vector gets its full size up front because the
// callbacks hold the address of its elements; growing it later would leave them dangling.
void EventBus_Dispatch(benchmark::State& state) {
    Vyx::EventManager::ResetInstance();
    std::vector<Listener> listeners(8);
    for (Listener& listener : listeners) {
        Vyx::EventManager::AddListener("ScoreChange", Vyx::CallBackFunc(&listener, &Listener::On));
    }
    for (auto _ : state) {
        Vyx::EventManager::TriggerEvent("ScoreChange", 1);
    }
    // Reading a count after the loop keeps the compiler from dropping the listeners' additions as
    // unused.
    benchmark::DoNotOptimize(listeners.front().received);
    Vyx::EventManager::ResetInstance();
}
BENCHMARK(EventBus_Dispatch)->Name("EventBus/Dispatch8");

void EventBus_Baseline(benchmark::State& state) {
    std::vector<Listener> listeners(8);
    std::vector<std::function<void(const Vyx::EventData&)>> calls;
    for (Listener& listener : listeners) {
        calls.emplace_back([&listener](const Vyx::EventData& data) { listener.On(data); });
    }
    for (auto _ : state) {
        // Built inside the timed loop, so the baseline also pays for one piece of event data per
        // round, shared by the eight calls.
        const Vyx::EventData data(1);
        for (const auto& call : calls) {
            call(data);
        }
    }
    benchmark::DoNotOptimize(listeners.front().received);
}
BENCHMARK(EventBus_Baseline)->Name("EventBus/Baseline");

// --- Timers: an engine frame with 200 running repeat timers, against 200 plain callbacks.

void Timers_Update200(benchmark::State& state) {
    engine::Engine::Instance().Reset();
    int fired = 0;
    std::vector<Vyx::TimerHandle> timers;
    for (int i = 0; i < 200; ++i) {
        // The callback holds a reference to the local counter, so these timers must not fire once
        // this function has returned; the closing Reset comes while the counter still exists.
        auto timer =
            Vyx::TimerManager::CreateRepeatTimer(0.001f, 1.0e9f, 0.0f, [&fired] { ++fired; }, {});
        timer->Start();
        timers.push_back(timer);
    }
    for (auto _ : state) {
        engine::Engine::Instance().Frame(1.0f / 60.0f);  // the timer service is all it runs
    }
    benchmark::DoNotOptimize(fired);
    engine::Engine::Instance().Reset();
}
BENCHMARK(Timers_Update200)->Name("Timers/Frame200");

void Timers_EmptyFrame(benchmark::State& state) {
    engine::Engine::Instance().Reset();
    // Asked for ahead of the loop, so that any work done on first use stays out of the measured
    // frames.
    Vyx::TimerManager::Instance();
    for (auto _ : state) {
        engine::Engine::Instance().Frame(1.0f / 60.0f);
    }
    engine::Engine::Instance().Reset();
}
// The same engine frame with no timer created: what Frame200 costs beyond this is the price of its
// 200 timers.
BENCHMARK(Timers_EmptyFrame)->Name("Timers/FrameNoTimers");

void Timers_Baseline(benchmark::State& state) {
    int fired = 0;
    // Two hundred copies of one function, all adding to the same counter, so each iteration raises
    // it by 200.
    std::vector<std::function<void()>> calls(200, [&fired] { ++fired; });
    for (auto _ : state) {
        for (const auto& call : calls) {
            call();
        }
    }
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(Timers_Baseline)->Name("Timers/Baseline");

// --- Player record with 100 cubes: serialise + encode + the store's text (everything before the
// disk write), the write itself, and the load; against formatting the same 600 floats.

Vyx::SaveData RecordWith100Cubes() {
    Vyx::SaveData record;
    record.score = 123456;
    record.bestScore = 654321;
    for (int i = 0; i < 100; ++i) {
        const float f = static_cast<float>(i);
        // The values vary so that the text has numbers of different lengths. The first argument
        // cycles through twelve powers of two: i = 0 gives 2, i = 11 gives 4096, i = 12 gives 2
        // again. The second runs from -1.7 to about 1.67 at i = 99.
        record.cubeMatrixData.emplace_back(2 << (i % 12), -1.7f + 0.034f * f, 0.5f + 0.01f * f,
                                           0.13f * f, 0.5f * f, 90.0f + f, 0.25f * f);
    }
    return record;
}

std::filesystem::path BenchFolder() {
    const auto dir = std::filesystem::temp_directory_path() / "cubelane-bench";
    // Does nothing when the folder is already there from an earlier run, and throws when it cannot
    // be made.
    std::filesystem::create_directories(dir);
    return dir;
}

void Record_SaveBeforeWrite(benchmark::State& state) {
    const Vyx::SaveData record = RecordWith100Cubes();
    engine::PreferenceStore store;
    for (auto _ : state) {
        // The same key is set in every iteration, so the store's text does not grow as the
        // benchmark runs.
        store.SetString(Vyx::SaveData::KEY(), Vyx::SaveData::Base64Encode(record.ToJson()));
        benchmark::DoNotOptimize(store.ToJson());
    }
}
BENCHMARK(Record_SaveBeforeWrite)->Name("Record/SaveBeforeWrite100");

void Record_Write(benchmark::State& state) {
    const Vyx::SaveData record = RecordWith100Cubes();
    engine::PreferenceStore store;
    store.SetString(Vyx::SaveData::KEY(), Vyx::SaveData::Base64Encode(record.ToJson()));
    // Prepared once, which leaves the file write alone inside the loop.
    const std::string text = store.ToJson();
    const auto file = BenchFolder() / "prefs.json";
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::WriteFileAtomically(file, text));
    }
}
// Wall-clock time, because waiting for the disk uses hardly any CPU time and would otherwise go
// uncounted.
BENCHMARK(Record_Write)->Name("Record/AtomicWrite100")->UseRealTime();

void Record_Load(benchmark::State& state) {
    const Vyx::SaveData record = RecordWith100Cubes();
    // Load takes no argument and reads the process-wide preferences, so a fresh store is put in
    // place and given the record first. Another fresh store replaces it at the end, keeping the
    // record away from later benchmarks.
    engine::PlayerPrefs::Use(engine::PreferenceStore());
    engine::PlayerPrefs::SetString(Vyx::SaveData::KEY(),
                                   Vyx::SaveData::Base64Encode(record.ToJson()));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Vyx::SaveData::Load());
    }
    engine::PlayerPrefs::Use(engine::PreferenceStore());
}
BENCHMARK(Record_Load)->Name("Record/Load100");

void Record_Baseline(benchmark::State& state) {
    const Vyx::SaveData record = RecordWith100Cubes();
    for (auto _ : state) {
        std::string text;
        // Ample for the shortest form of any float, about 15 characters at most, so the
        // conversion's error code needs no check.
        char buffer[32];
        for (const Vyx::CubeMatrix& cube : record.cubeMatrixData) {
            for (const float value : {cube.pos.x, cube.pos.y, cube.pos.z, cube.rotation.x,
                                      cube.rotation.y, cube.rotation.z}) {
                // to_chars writes no terminating zero; the returned end marks how much to append.
                // For example -1.7f becomes the four characters "-1.7".
                const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
                text.append(buffer, end);
                text += ',';
            }
        }
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(Record_Baseline)->Name("Record/Baseline");

// --- Tables: the four shipped tables read into their settings, against splitting their text
// into lines and cells.

void Tables_LoadAll(benchmark::State& state) {
    for (auto _ : state) {
        // Without these resets the later iterations would find the settings already loaded and
        // measure little more than four Count calls.
        AppSettings::CubeMatrixSettings::ResetInstance();
        AppSettings::CubeTipSettings::ResetInstance();
        AppSettings::CubeTipsSettings::ResetInstance();
        AppSettings::LocalizationSettings::ResetInstance();
        benchmark::DoNotOptimize(AppSettings::CubeMatrixSettings::GetInstance().Count() +
                                 AppSettings::CubeTipSettings::GetInstance().Count() +
                                 AppSettings::CubeTipsSettings::GetInstance().Count() +
                                 AppSettings::LocalizationSettings::GetInstance().Count());
    }
}
BENCHMARK(Tables_LoadAll)->Name("Tables/LoadFour");

std::vector<std::string> TableTexts() {
    std::vector<std::string> texts;
    for (const char* name : {"CubeMatrix", "CubeTip", "CubeTips", "Localization"}) {
        // Binary mode keeps the bytes as they are on disk. A file that cannot be opened yields an
        // empty text, not an exception.
        std::ifstream in(std::string(CUBELANE_SOURCE_RESOURCES) + "/Setting/" + name + ".bytes",
                         std::ios::binary);
        texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return texts;
}

void Tables_ParseOnly(benchmark::State& state) {
    // Read before the loop, so disk access is left out here, unlike in LoadFour.
    const std::vector<std::string> texts = TableTexts();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            benchmark::DoNotOptimize(AppSettings::TabFile::Parse(text, "bench"));
        }
    }
}
BENCHMARK(Tables_ParseOnly)->Name("Tables/ParseFour");

void Tables_Baseline(benchmark::State& state) {
    const std::vector<std::string> texts = TableTexts();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            std::vector<std::string> cells;
            size_t start = 0;
            for (size_t i = 0; i < text.size(); ++i) {
                // A cell ends at a tab or a newline, and rows are not kept apart. "a\tb\n" gives
                // "a" from position 0 and "b" from position 2; two separators in a row give an
                // empty cell, and text after the last separator is not stored.
                if (text[i] == '\t' || text[i] == '\n') {
                    cells.emplace_back(text, start, i - start);
                    start = i + 1;
                }
            }
            benchmark::DoNotOptimize(cells);
        }
    }
}
BENCHMARK(Tables_Baseline)->Name("Tables/Baseline");

}  // namespace

// Supplies main, which runs the benchmarks that the BENCHMARK lines registered during static
// initialisation.
BENCHMARK_MAIN();
