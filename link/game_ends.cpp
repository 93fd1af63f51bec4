// The draw and resignation lines, built and recognised in one place, and the standing offer.
#include "link/game_ends.h"

#include <algorithm>

namespace {

const char* Wording(TGameEndLine kind) {
    switch (kind) {
    case elDrawOffer:
        return " offers a draw";
    case elDrawAccept:
        return " accepts the draw";
    case elResign:
        return " resigns";
    default:
        // GameEndLine tests for this null and returns an empty string for a kind without wording.
        return nullptr;
    }
}

} // namespace

std::string GameEndLine(TGameEndLine kind, const std::string& callsign) {
    const char* wording = Wording(kind);
    return wording == nullptr ? std::string() : "*** " + callsign + wording;
}

TGameEndLine DecodeGameEndLine(const std::string& line, const std::string& callsign) {
    // An empty callsign would let "***  resigns" end a game for a link without a name.
    if (callsign.empty()) return elNone;
    // Each candidate is built by the same function that words the outgoing line and compared
    // whole, so a change of wording applies to both directions.
    for (TGameEndLine kind : {elDrawOffer, elDrawAccept, elResign})
        if (line == GameEndLine(kind, callsign)) return kind;
    return elNone;
}

std::string DrawAgreedStatus() {
    return "Draw agreed";
}

std::string ResignedStatus(const std::string& callsign) {
    return callsign + " resigned";
}

void TDrawOffer::Make(const std::string& callsign) {
    OfferedBy = callsign;
}

void TDrawOffer::Lapse() {
    // The name must be stored before it is cleared below. Each callsign is kept once, however many
    // of its offers lapse.
    if (Standing() && !LapsedFor(OfferedBy)) Lapsed.push_back(OfferedBy);
    OfferedBy.clear();
}

void TDrawOffer::Clear() {
    // Lapse and Accept keep the list of lapsed offers; only Clear empties it, so it has to run
    // between games.
    OfferedBy.clear();
    Lapsed.clear();
}

bool TDrawOffer::LapsedFor(const std::string& callsign) const {
    return std::find(Lapsed.begin(), Lapsed.end(), callsign) != Lapsed.end();
}

bool TDrawOffer::Accept(const std::string& callsign) {
    if (!Standing() || callsign == OfferedBy) return false;
    // Using up the offer makes a second acceptance return false.
    OfferedBy.clear();
    return true;
}

// Take the callsign from By before calling Lapse, which empties it.
std::string DrawOfferLapsedLine(const std::string& callsign) {
    return "*** The draw offer by " + callsign + " lapsed";
}
