// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/services/mo_catalog.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace spud {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
// Larger than any catalogue of the game's few texts by far.
constexpr std::uintmax_t kLargestCatalogue = 4u << 20;

class Reader {
  public:
    Reader(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}
    std::optional<std::uint32_t> word(std::size_t offset) const {
        if (offset > bytes_.size() || bytes_.size() - offset < 4) return std::nullopt;
        std::uint32_t w = 0;
        for (int i = 0; i < 4; ++i) {
            const auto byte = static_cast<std::uint8_t>(bytes_[offset + (swapped_ ? 3 - i : i)]);
            w |= static_cast<std::uint32_t>(byte) << (8 * i);
        }
        return w;
    }
    // The string a (length, offset) pair at `entry` names, which must end in a NUL.
    std::optional<std::string_view> string(std::size_t entry) const {
        const auto length = word(entry), offset = word(entry + 4);
        if (!length || !offset || *offset >= bytes_.size() || bytes_.size() - *offset <= *length ||
            bytes_[*offset + *length] != '\0')
            return std::nullopt;
        return bytes_.substr(*offset, *length);
    }

  private:
    std::string_view bytes_;
    bool swapped_;
};

}  // namespace

std::optional<MoCatalog> MoCatalog::parse(std::string_view bytes) {
    const Reader little(bytes, false);
    const auto magic = little.word(0);
    if (!magic) return std::nullopt;
    const bool swapped = *magic != kMagic;
    const Reader reader(bytes, swapped);
    if (reader.word(0) != kMagic) return std::nullopt;
    const auto count = reader.word(8), originals = reader.word(12), translations = reader.word(16);
    if (!count || !originals || !translations || *count > bytes.size() / 8) return std::nullopt;
    MoCatalog catalogue;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto english = reader.string(std::size_t{*originals} + 8u * i);
        const auto translated = reader.string(std::size_t{*translations} + 8u * i);
        // The empty key holds the catalogue's header, and a key with a NUL is a plural form
        // or a context, which the game does not use.
        if (!english || !translated || english->empty() ||
            english->find('\0') != std::string_view::npos || translated->empty())
            continue;
        catalogue.entries_.emplace(std::string(*english), std::string(*translated));
    }
    return catalogue;
}

std::optional<MoCatalog> MoCatalog::read(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > kLargestCatalogue) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return parse(bytes);
}

std::vector<std::string> MoCatalog::keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& [english, translated] : entries_) out.push_back(english);
    return out;
}

const std::string* MoCatalog::find(std::string_view english) const {
    const auto found = entries_.find(std::string(english));
    return found == entries_.end() ? nullptr : &found->second;
}

}  // namespace spud
