#pragma once
// The text table: every text the player reads, looked up by key. Loaded once at
// start-up from "system\<TitlesFile>" (default "titles.txt") and read-only afterwards;
// translating the game means replacing that file.
#include "data/U16Hash.h"
#include "platform/Singleton.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace lv {

class Stream;

using TitlesMap = std::unordered_map<std::u16string, std::u16string, U16Hash, std::equal_to<>>;

class Titles : public Singleton<Titles> {
public:
    struct NoFile {};
    // Reads the file named by the settings.
    Titles();
    // An empty table (tests, tools that read another file).
    explicit Titles(NoFile);

    // The current language's folder ("system\" for English) followed by the setting
    // TitlesFile, or "titles.txt" without it.
    static std::u16string filePath();

    // Opens and reads a text table file; false (and logged) when it cannot be opened.
    bool loadFile(const std::u16string& path);
    // Reads an open stream whose first two bytes are the byte-order mark.
    void load(Stream& stream);
    // Parses text without the mark, adding to the table in file order.
    void parse(std::u16string_view text);

    // The text of the exact key; a missing key is logged and answers "MISSING:<key>",
    // so the player sees which text is missing.
    std::u16string get(std::u16string_view key) const;
    // The text of the exact key, or null, without logging.
    const std::u16string* find(std::u16string_view key) const;
    const TitlesMap& entries() const { return texts_; }

private:
    TitlesMap texts_;
};

// The current table's text for a key; without a table every key is missing.
std::u16string title(std::u16string_view key);

} // namespace lv
