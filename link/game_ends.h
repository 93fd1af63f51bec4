// Draw offers and resignations. The game protocol has no message for them, so they travel as
// chat lines ("*** N0ABC offers a draw") that a program of any version shows as plain text;
// a program that knows them acts on a line only when it is exactly the one the linked
// station's callsign would send.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum TGameEndLine : uint8_t { elNone = 0, elDrawOffer = 1, elDrawAccept = 2, elResign = 3 };

// "*** N0ABC offers a draw", "*** N0ABC accepts the draw", "*** N0ABC resigns".
std::string GameEndLine(TGameEndLine kind, const std::string& callsign);
// What a received chat line says when it comes from that callsign; elNone for any other line,
// a look-alike included (other case, other callsign, a space or a word more).
TGameEndLine DecodeGameEndLine(const std::string& line, const std::string& callsign);

// The event line of an offer that a move made lapse: "*** The draw offer by N0ABC lapsed".
std::string DrawOfferLapsedLine(const std::string& callsign);

// The status texts of a game ended off the board: "Draw agreed", "N0ABC resigned".
std::string DrawAgreedStatus();
std::string ResignedStatus(const std::string& callsign);

// A draw offer that stands until it is accepted, withdrawn by a move, or the game ends.
class TDrawOffer {
  public:
    // An offer by that callsign; a new offer replaces a standing one.
    void Make(const std::string& callsign);
    // A move was made: the offer lapses, and its maker is remembered for the game.
    void Lapse();
    // The game ended or none runs: no offer stands, and none is remembered.
    void Clear();
    // That callsign has made an offer in this game that lapsed.
    bool LapsedFor(const std::string& callsign) const;
    bool Standing() const { return !OfferedBy.empty(); }
    // The callsign that made the standing offer, empty when none stands.
    const std::string& By() const { return OfferedBy; }
    // An acceptance by that callsign: true, and the offer is used up, when an offer by the
    // other station stands; one's own offer cannot be accepted by oneself.
    bool Accept(const std::string& callsign);

  private:
    std::string OfferedBy;
    std::vector<std::string> Lapsed;
};
