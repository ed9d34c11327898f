#pragma once

#include <cstddef>
#include <functional>
#include <iterator>

#include "tables/SettingsDict.h"

namespace AppSettings {

/// The rows of a settings table in file order. The dictionary is fetched when enumeration
/// starts, so a view made before the first load is lazy. Iterators walk by position and stay
/// valid while a reload appends rows.
template <class Row>
class SettingsRows {
public:
    using DictSource = std::function<const SettingsDict<Row>&()>;

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Row;
        using difference_type = std::ptrdiff_t;
        using pointer = const Row*;
        using reference = const Row&;

        Iterator() = default;
        Iterator(const SettingsDict<Row>* dict, size_t position)
            : dict_(dict), position_(position) {}

        reference operator*() const { return dict_->At(position_); }
        pointer operator->() const { return &dict_->At(position_); }
        Iterator& operator++() {
            ++position_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++position_;
            return before;
        }
        bool operator==(std::default_sentinel_t) const {
            return dict_ == nullptr || position_ >= dict_->Size();
        }
        bool operator==(const Iterator& other) const = default;

    private:
        const SettingsDict<Row>* dict_ = nullptr;
        size_t position_ = 0;
    };

    explicit SettingsRows(DictSource source) : source_(std::move(source)) {}

    Iterator begin() const { return Iterator(&source_(), 0); }
    std::default_sentinel_t end() const { return {}; }

private:
    DictSource source_;
};

}  // namespace AppSettings
