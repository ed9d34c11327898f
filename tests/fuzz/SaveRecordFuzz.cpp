#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/SaveData.h"
#include "engine/PreferenceStore.h"
#include "tests/fuzz/QuietLog.h"

// Any stored text loads as a record (or the defaults); whatever loads must save and load back
// to the same record.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string stored(reinterpret_cast<const char*>(data), size);
    engine::PlayerPrefs::Use(engine::PreferenceStore());
    engine::PlayerPrefs::SetString(Vyx::SaveData::KEY(), stored);
    const Vyx::SaveData loaded = Vyx::SaveData::Load();

    const std::string json = loaded.ToJson();
    engine::PlayerPrefs::SetString(Vyx::SaveData::KEY(), Vyx::SaveData::Base64Encode(json));
    const Vyx::SaveData again = Vyx::SaveData::Load();
    if (again.ToJson() != json) {
        std::abort();
    }
    return 0;
}
