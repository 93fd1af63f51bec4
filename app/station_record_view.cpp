// "Open game record..." and the record window's "Play from here": a PDN file read into the
// record window, and a position of a record made the game's.
#include "app/pdn_file.h"
#include "app/station.h"
#include "game/game_list.h"
#include "game/pdn_reader.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace {

// A collection of tens of thousands of games is a few megabytes; more than this of a file is
// never read, so that choosing a huge file by mistake costs no more memory than this.
constexpr std::streamsize MostRecordBytes = 64 * 1024 * 1024;

std::string RecordFileText(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read the file " + fileName);
    std::string text(static_cast<size_t>(MostRecordBytes), '\0');
    in.read(text.data(), MostRecordBytes);
    if (in.bad()) throw std::runtime_error("Cannot read the file " + fileName);
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

// The file's only game, or the one chosen from the list of its games (always the list when
// asked), into the record window.
void ShowRecordFile(TView& view, const std::string& fileName, bool alwaysList) {
    TGameList games;
    try {
        games = TGameList(RecordFileText(fileName));
    } catch (const std::exception& error) {
        view.ShowError(error.what());
        return;
    }
    std::optional<size_t> chosen;
    if (games.Count() == 1 && !alwaysList) {
        chosen = 0;
    } else if (games.Count() == 0 && !alwaysList) {
        view.ShowError("Cannot read the game record " + fileName + "\n" +
                       TPdnError(1, "there is no game in the text").what());
        return;
    } else {
        chosen = view.ChooseGame(fileName, games);
    }
    if (!chosen) return;
    try {
        view.ShowReadRecord(games.Read(*chosen));
    } catch (const TPdnError& error) {
        view.ShowError("Cannot read the game record " + fileName + "\n" + error.what());
    }
}

} // namespace

void TStation::OpenGameRecord() {
    const auto fileName = View.ChooseRecordToRead(ProgramFolder);
    if (fileName) ShowRecordFile(View, *fileName, false);
}

void TStation::OpenGamesPlayed() {
    const std::string fileName = ProgramFolder + KeptRecordsFileName;
    // Before the first game ends there is no file to read: that is no fault.
    std::error_code error;
    if (!std::filesystem::exists(fileName, error)) {
        View.Inform("No game has been kept yet: each game is added to games.pdn when it ends.");
        return;
    }
    ShowRecordFile(View, fileName, true);
}

void TStation::PlayFromHere(const std::string& boardText) {
    const TGame& game = Session.Game();
    // As for a loaded game: the calling side gets its positions from the server.
    if (game.IsServer == 0) {
        View.Warn("Only the server can play from here!");
        return;
    }
    if (game.GameStarted) {
        View.Warn("Stop the game to play from here!");
        return;
    }
    // A record knows the position, not who plays which colour here: the server's colour stays.
    TGame position = game;
    position.SetBoardText(boardText);
    position.ServerColour = game.ServerColour;
    Session.SetPosition(position.GetBoardText());
    if (IsLinked()) SendMessage(EncodeBoard(Session.Game()));
    View.ShowLiveGame();
}
