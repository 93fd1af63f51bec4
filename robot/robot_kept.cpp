// Kept games as files: their text, their names and their replay.
#include "robot/robot_kept.h"
#include "base/whole_file.h"
#include "game/pdn_reader.h"
#include "game/rules.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// The first line of every kept game file.
constexpr std::string_view Heading = "Quorvelante kept game";
// A kept file is small; anything much longer is no kept game of ours.
constexpr uintmax_t MaxFileBytes = 256 * 1024;

// Two upper-case digits per byte, high half first: "K1" becomes "4B31". Load compares file names
// with this spelling, so a change of case or format here would leave the files already on disk
// unrecognised.
std::string Hex(std::string_view text) {
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    for (const char c : text) {
        // A plain char may be signed; without the cast a byte above 127 would give a negative
        // index into digits.
        const auto byte = static_cast<unsigned char>(c);
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

// Reverses Hex, pair by pair. An odd last digit is dropped, and a pair that does not begin with a
// hex digit yields a zero byte rather than a failure. For the callsign, Load catches such damage
// by encoding the result again and comparing it with the file's name.
std::string Unhex(std::string_view hex) {
    std::string text;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        unsigned value = 0;
        std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        text += static_cast<char>(value);
    }
    return text;
}

// True only when the whole text is one number that fits: "12" passes, while "12x", an empty text
// or an overflowing value fail.
bool ReadNumber(std::string_view text, int64_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

int64_t UtcSeconds(const TUtcTime& t) {
    // Days from 1970-01-01 of a proleptic Gregorian date.
    const int year = t.Month <= 2 ? t.Year - 1 : t.Year;
    // Rounds down to a 400-year cycle for negative years too, where plain division would round
    // towards zero.
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    // The year is counted from March, so that a leap day falls at its end and shifts no other
    // month. 1 March gives 0; 1 January gives (153 * 10 + 2) / 5 + 1 - 1 = 306.
    const int dayOfYear = (153 * (t.Month + (t.Month > 2 ? -3 : 9)) + 2) / 5 + t.Day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // A cycle has 146097 days, and 719468 is the count reached on 1970-01-01: year 1969 gives
    // cycle 4 and day 135080 in it, 584388 + 135080 - 719468 = 0.
    const int64_t days = int64_t{era} * 146097 + dayOfEra - 719468;
    return days * 86400 + t.Hour * 3600 + t.Minute * 60 + t.Second;
}

std::string KeptGamePath(const std::string& folder, std::string_view callsign) {
    return folder + Hex(callsign) + ".game";
}

// Writes the heading, seven "key=value" lines, an empty line and then the PDN unchanged. The
// callsign and the record file's name go in hex, so that a line break in either cannot split its
// line. ReadKeptGame counts the seven lines, so a field added here needs its branch and the new
// count there.
std::string KeptGameText(const TKeptGameFile& kept) {
    const TUtcTime& s = kept.Started;
    char started[64];
    std::snprintf(started, sizeof started, "%04d %02d %02d %02d %02d %02d", s.Year, s.Month, s.Day,
                  s.Hour, s.Minute, s.Second);
    std::string text = std::string(Heading) + "\n";
    text += "Callsign=" + Hex(kept.Callsign) + "\n";
    text += "KeptAt=" + std::to_string(kept.KeptAt) + "\n";
    text += "CallerColour=" + std::to_string(kept.CallerColour) + "\n";
    text += "Level=" + std::to_string(kept.Level) + "\n";
    text += "MovesSinceOffer=" + std::to_string(kept.MovesSinceOffer) + "\n";
    text += std::string("Started=") + started + "\n";
    text += "RecordFile=" + Hex(kept.RecordFile) + "\n";
    text += "\n" + kept.Pdn;
    return text;
}

std::optional<TKeptGameFile> ReadKeptGame(std::string_view text) {
    TKeptGameFile kept;
    size_t at = 0;
    const auto nextLine = [&]() -> std::optional<std::string_view> {
        if (at >= text.size()) return std::nullopt;
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        // After a last line without a line break this is one past the end of the text, which the
        // check before the PDN is taken relies on.
        at = end + 1;
        return line;
    };
    // An empty text gives no line at all, which also differs from the heading.
    if (nextLine() != Heading) return std::nullopt;
    int fields = 0;
    while (const auto line = nextLine()) {
        if (line->empty()) break;
        const size_t equals = line->find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        const std::string_view key = line->substr(0, equals), value = line->substr(equals + 1);
        int64_t number = 0;
        if (key == "Callsign") {
            kept.Callsign = Unhex(value);
        } else if (key == "RecordFile") {
            kept.RecordFile = Unhex(value);
        } else if (key == "Started") {
            TUtcTime& s = kept.Started;
            if (std::sscanf(std::string(value).c_str(), "%d %d %d %d %d %d", &s.Year, &s.Month,
                            &s.Day, &s.Hour, &s.Minute, &s.Second) != 6)
                return std::nullopt;
        } else if (ReadNumber(value, number)) {
            if (key == "KeptAt") kept.KeptAt = number;
            // Any number but cWhite is read as cBlack, so that PlayKeptGame can derive the robot's
            // colour as 1 minus this one.
            if (key == "CallerColour") kept.CallerColour = number == cWhite ? cWhite : cBlack;
            if (key == "Level") kept.Level = static_cast<int>(number);
            if (key == "MovesSinceOffer") kept.MovesSinceOffer = static_cast<int>(number);
        } else {
            return std::nullopt;
        }
        ++fields;
    }
    // When the text stops inside the header without a line break, at lies beyond its end and
    // substr would throw; such a text is refused here instead.
    if (fields != 7 || kept.Callsign.empty() || at > text.size()) return std::nullopt;
    kept.Pdn = std::string(text.substr(at));
    return kept;
}

std::optional<TKeptPlay> PlayKeptGame(const TKeptGameFile& kept, const std::string& robotCall) {
    TPdnRecord pdn;
    try {
        pdn = ReadPdnGame(kept.Pdn);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    TKeptPlay play;
    TGame& game = play.Game;
    // This replaces the whole game, so the colour and the started flag must be set after it.
    game = pdn.Start;
    game.ServerColour = static_cast<uint8_t>(1 - kept.CallerColour);
    game.GameStarted = 1;
    const TUtcTime started = kept.Started;
    // The lambda holds its own copy of the date, since the record outlives this call. The record
    // thus bears the day the game began, not the day it is read.
    play.Record.Today = [started] { return PdnDate(started.Year, started.Month, started.Day); };
    play.Record.Start(game);
    const bool callerWhite = kept.CallerColour == cWhite;
    play.Record.SetPlayers(callerWhite ? kept.Callsign : robotCall,
                           callerWhite ? robotCall : kept.Callsign);
    // One move that cannot be played rejects the whole game, so no half-replayed position is
    // handed out.
    for (const TRecordedMove& move : pdn.Moves)
        if (!PlayRecordedMove(game, move, &play.Record)) return std::nullopt;
    return play;
}

std::string TKeptGameFiles::Keep(const TKeptGameFile& kept) const {
    if (Folder.empty()) return {};
    std::error_code error;
    // A folder that already exists is no error.
    std::filesystem::create_directories(Folder, error);
    if (error) return "Cannot make the folder " + Folder + ": " + error.message();
    try {
        WriteWholeFile(KeptGamePath(Folder, kept.Callsign), KeptGameText(kept));
    } catch (const std::exception& failure) {
        return failure.what();
    }
    return {};
}

std::string TKeptGameFiles::Forget(std::string_view callsign) const {
    if (Folder.empty()) return {};
    const std::string path = KeptGamePath(Folder, callsign);
    std::error_code error;
    // Removing a file that is not there sets no error, so a callsign without a kept game can be
    // forgotten too.
    std::filesystem::remove(path, error);
    return error ? "Cannot remove " + path + ": " + error.message() : std::string();
}

std::vector<std::pair<TKeptGameFile, TKeptPlay>>
TKeptGameFiles::Load(int64_t now, int64_t maxAgeSeconds, const std::string& robotCall) const {
    std::vector<std::pair<TKeptGameFile, TKeptPlay>> games;
    if (Folder.empty()) return games;
    std::error_code error;
    // With an error code, a folder that cannot be opened, such as one not made yet, gives an empty
    // loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(Folder, error)) {
        std::error_code ignored;
        // The size is checked before anything is read. If it cannot be had, file_size returns the
        // largest value, and the file is skipped too.
        if (entry.path().extension() != ".game" || !entry.is_regular_file(ignored) ||
            entry.file_size(ignored) > MaxFileBytes)
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::optional<TKeptGameFile> kept = ReadKeptGame(text.str());
        // A copied or renamed file fails this comparison and stays. Without it, Forget below would
        // remove the file under the callsign's proper name, not the one just read.
        if (!kept || entry.path().string() != KeptGamePath(Folder, kept->Callsign)) continue;
        const int64_t age = now - kept->KeptAt;
        std::optional<TKeptPlay> play;
        // A negative age, from a clock set back since, counts as expired. With a limit of 600
        // seconds, a game kept 600 seconds ago is still replayed and one of 601 is removed.
        if (age >= 0 && age <= maxAgeSeconds) play = PlayKeptGame(*kept, robotCall);
        if (play)
            games.emplace_back(*kept, std::move(*play));
        else
            Forget(kept->Callsign);
    }
    return games;
}
