// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace spud {

// The translations of one compiled gettext catalogue (a .mo file, as msgfmt writes it), read
// whole. The browser build looks texts up here: its C library's own gettext cannot map a
// catalogue file there.
class MoCatalog {
  public:
    // Nothing when the file cannot be read or is not a catalogue; a damaged entry is left out.
    static std::optional<MoCatalog> read(const std::filesystem::path& file);
    static std::optional<MoCatalog> parse(std::string_view bytes);

    // The translation of `english`, or null when the catalogue has none.
    const std::string* find(std::string_view english) const;
    std::size_t size() const { return entries_.size(); }
    // The English texts it translates, in no particular order.
    std::vector<std::string> keys() const;

  private:
    std::unordered_map<std::string, std::string> entries_;
};

}  // namespace spud
