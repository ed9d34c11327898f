#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace AppSettings {

/// Rows by primary key, enumerated in order of insertion. Rows keep their address for the life
/// of the dictionary, so a reload can update them in place under the readers' feet.
template <class Row>
class SettingsDict {
public:
    Row* Find(int key) const {
        const auto found = index_.find(key);
        return found == index_.end() ? nullptr : found->second;
    }

    /// Adds a row under a key that is not yet present.
    void Add(int key, std::unique_ptr<Row> row) {
        index_.emplace(key, row.get());
        rows_.push_back(std::move(row));
    }

    size_t Size() const { return rows_.size(); }
    const Row& At(size_t position) const { return *rows_[position]; }

private:
    std::vector<std::unique_ptr<Row>> rows_;
    std::unordered_map<int, Row*> index_;  // points into rows_
};

}  // namespace AppSettings
