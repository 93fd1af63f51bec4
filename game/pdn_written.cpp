// Writing a read record again: the replay into a record, and its tags around the writer's moves.
#include "game/pdn_written.h"

#include <algorithm>
#include <array>

namespace {

void AddTagLine(std::string& text, const std::string& name, const std::string& value) {
    text += "[" + name + " \"";
    for (char c : value) {
        if (c == '"' || c == '\\') text += '\\';
        text += c;
    }
    text += "\"]\n";
}

} // namespace

void ReplayRead(const TPdnRecord& read, TGameRecord& record) {
    record.Today = nullptr;
    record.Start(read.Start);
    TGame game = read.Start;
    for (const TRecordedMove& move : read.Moves)
        if (!PlayRecordedMove(game, move, &record)) return; // the reader has checked every jump
    // A draw or a resignation is only in the text; a result on the board the replay has found.
    if (record.Outcome() != read.Result) {
        if (read.Result == grDrawn) record.AgreeDraw();
        if (read.Result == grBlackWon) record.Resign(cWhite);
        if (read.Result == grWhiteWon) record.Resign(cBlack);
    }
}

std::string PdnUnderTags(const std::vector<std::pair<std::string, std::string>>& tags,
                         const TGameRecord& record, const std::vector<TMoveNote>& notes) {
    struct TRosterTag {
        const char* Name;
        const char* Unknown;
    };
    static constexpr std::array<TRosterTag, 7> Roster{{{"Event", "?"},
                                                       {"Site", "?"},
                                                       {"Date", "????.??.??"},
                                                       {"Round", "-"},
                                                       {"White", "?"},
                                                       {"Black", "?"},
                                                       {"Result", "*"}}};
    const auto inRoster = [](const std::string& name) {
        return std::any_of(Roster.begin(), Roster.end(),
                           [&](const TRosterTag& tag) { return name == tag.Name; });
    };
    std::string text;
    for (const TRosterTag& tag : Roster) {
        const auto read = std::find_if(tags.begin(), tags.end(),
                                       [&](const auto& t) { return t.first == tag.Name; });
        std::string value = read != tags.end() ? read->second : tag.Unknown;
        if (std::string_view(tag.Name) == "Result") value = record.Result();
        AddTagLine(text, tag.Name, value);
    }
    for (const auto& [name, value] : tags)
        if (!inRoster(name)) AddTagLine(text, name, value);
    // The move text is what follows the writer's tags and their blank line.
    const std::string written = record.Pdn(TPdnTags{}, notes);
    return text + "\n" + written.substr(written.find("\n\n") + 2);
}
