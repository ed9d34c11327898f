#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tables/IReloadableSettings.h"
#include "tables/SettingsDict.h"
#include "tables/SettingsReport.h"
#include "tables/SettingsRows.h"
#include "tables/TabFile.h"
#include "tables/TableError.h"
#include "tables/TableFiles.h"

namespace AppSettings {

/// What a row class of a table provides: built from and reloaded from a row by cell position.
template <class Row>
concept SettingRow = requires(Row& row, const Row& constRow, const TabRow& tabRow) {
    Row(tabRow);
    row.Reload(tabRow);
    { Row::ParsePrimaryKey(tabRow) } -> std::same_as<int>;
    { constRow.PrimaryKey() } -> std::same_as<int>;
    { Row::ColumnCount } -> std::convertible_to<size_t>;
};

/// The one pattern of every settings table: a single instance that loads its files on first
/// use and answers rows by primary key and in file order. `Derived` names itself
/// (`ClassName`) and its files (`TabFilePaths`). Main thread only.
template <class Derived, SettingRow Row>
class TableSettings : public IReloadableSettings {
public:
    /// Run after every completed load.
    static inline std::function<void()> OnReload;

    /// Completed loads; 0 until the first load has finished.
    static int ReloadCount() { return reloadCount_; }

    /// The instance, loaded on first use. A first load that fails is logged and tried again at
    /// the next access; the rows read before the error are served meanwhile. An access from
    /// inside a load (an `OnReload` that reads the table) answers the rows read so far.
    static Derived& GetInstance() {
        Derived& instance = Instance();
        if (reloadCount_ == 0 && !loading_) {
            instance.LoadLogged(true, std::nullopt);
        }
        return instance;
    }

    /// The row of `primaryKey`, or nullptr.
    static const Row* Get(int primaryKey) { return GetInstance()._dict.Find(primaryKey); }

    /// All rows in file order; the table is loaded when enumeration starts.
    static SettingsRows<Row> GetAll() {
        return SettingsRows<Row>([]() -> const SettingsDict<Row>& { return GetInstance()._dict; });
    }

    /// All rows in file order, of the instance loaded now.
    static SettingsRows<Row> GetEnumerator() {
        const SettingsDict<Row>& dict = GetInstance()._dict;
        return SettingsRows<Row>([&dict]() -> const SettingsDict<Row>& { return dict; });
    }

    int Count() const override { return static_cast<int>(_dict.Size()); }

    /// Reads the files again; rows of known keys take the new values in place, new keys are
    /// added and keys gone from the file stay.
    void ReloadAll() override { LoadLogged(false, std::nullopt); }

    /// As `ReloadAll`, from `context` instead of the files.
    void ReloadAllWithString(std::string_view context) { LoadLogged(false, context); }

    /// The load itself. Throws `TableError` on a broken file, a bad int cell, or (when
    /// `throwWhenDuplicatePrimaryKey`) a key already held; rows stored before stay.
    void Load(bool throwWhenDuplicatePrimaryKey, std::optional<std::string_view> customContent) {
        const LoadingScope scope;
        for (const std::string& fileName : Derived::TabFilePaths) {
            const std::shared_ptr<const TabFile> table =
                customContent
                    ? std::make_shared<const TabFile>(TabFile::Parse(*customContent, fileName))
                    : TableFiles::Get(fileName, false);
            for (const TabRow& row : table->Rows()) {
                StoreRow(row, fileName, throwWhenDuplicatePrimaryKey);
            }
        }
        if (OnReload) {
            OnReload();
        }
        ++reloadCount_;
        SettingsReport::Reloaded(FullName(), Count(), reloadCount_);
    }

    /// Forgets the instance, its rows, the load count and `OnReload`. For tests only: the game
    /// keeps its tables for the life of the process.
    static void ResetInstance() {
        _instance.reset();
        reloadCount_ = 0;
        OnReload = nullptr;
    }

    static std::string FullName() { return "AppSettings." + std::string(Derived::ClassName); }

protected:
    TableSettings() = default;

    SettingsDict<Row> _dict;

private:
    // Marks a load in progress, also when it ends with an error.
    struct LoadingScope {
        LoadingScope() { loading_ = true; }
        ~LoadingScope() { loading_ = false; }
        LoadingScope(const LoadingScope&) = delete;
        LoadingScope& operator=(const LoadingScope&) = delete;
    };

    static Derived& Instance() {
        if (!_instance) {
            _instance = std::make_unique<Derived>();
        }
        return *_instance;
    }

    void LoadLogged(bool throwWhenDuplicatePrimaryKey,
                    std::optional<std::string_view> customContent) {
        try {
            Load(throwWhenDuplicatePrimaryKey, customContent);
        } catch (const TableError& error) {
            SettingsReport::LoadFailed(FullName(), error.what());
        }
    }

    void StoreRow(const TabRow& row, const std::string& fileName, bool throwWhenDuplicate) {
        if (row.Values().size() < Row::ColumnCount) {
            SettingsReport::ShortRow(fileName, row.RowNumber(), row.Values().size(),
                                     Row::ColumnCount);
        }
        const int key = Row::ParsePrimaryKey(row);
        if (Row* existing = _dict.Find(key)) {
            if (throwWhenDuplicate) {
                throw TableError(SettingsReport::DuplicateKey(Derived::ClassName, fileName, key));
            }
            // Built aside first, so a bad cell leaves the old values whole.
            *existing = Row(row);
            return;
        }
        _dict.Add(key, std::make_unique<Row>(row));
    }

    static inline std::unique_ptr<Derived> _instance;
    static inline int reloadCount_ = 0;
    static inline bool loading_ = false;
};

}  // namespace AppSettings
