/*
 * Parses arbitrary bytes as a tab table and hands each resulting row to four row classes through
 * ReadAs. TableError is the accepted refusal at both levels; another exception type escapes and
 * stops the fuzzer. Because ReadAs catches for itself, a row refused by one class is still read by
 * the others.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tables/CubeMatrixSetting.h"
#include "tables/CubeTipSetting.h"
#include "tables/CubeTipsSetting.h"
#include "tables/LocalizationSetting.h"
#include "tables/TabFile.h"
#include "tables/TableError.h"
#include "tests/fuzz/QuietLog.h"

namespace {

// Every row class reads the row by position; a faulty cell may only raise TableError.
template <class Row>
void ReadAs(const AppSettings::TabRow& row) {
    try {
        Row setting(row);
        // Reads the same row again into an object that is already filled, which covers reloading
        // as well as construction.
        setting.Reload(row);
        static_cast<void>(Row::ParsePrimaryKey(row));
    } catch (const AppSettings::TableError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A view of the fuzzer's buffer, which is valid just for the length of this call.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto table = AppSettings::TabFile::Parse(text, "fuzz.bytes");
        for (const AppSettings::TabRow& row : table.Rows()) {
            ReadAs<AppSettings::CubeMatrixSetting>(row);
            ReadAs<AppSettings::CubeTipSetting>(row);
            ReadAs<AppSettings::CubeTipsSetting>(row);
            ReadAs<AppSettings::LocalizationSetting>(row);
        }
    } catch (const AppSettings::TableError&) {
    }
    return 0;
}
