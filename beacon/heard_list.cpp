// The heard list: reading beacons out of monitor texts, keeping the newest entry per callsign
// and port, and its caption and clipboard text.
#include "beacon/heard_list.h"
#include "base/callsign.h"
#include "base/text.h"
#include "link/ident_tag.h"

#include <cstdio>

// Turns monitored frames into heard entries and keeps them newest first, one for each callsign and
// port. ReadHeardBeacon leaves HeardTime empty, to be filled with FormatHeardTime's text before
// Add files the entry. List holds the order and Index holds iterators into it, so the two must
// change together. The caption and the clipboard text are made from List alone.
std::string FormatHeardTime(const TUtcTime& t) {
    char text[48];
    std::snprintf(text, sizeof text, "%02d.%02d.%d %02d:%02d:%02d", t.Day, t.Month, t.Year, t.Hour,
                  t.Minute, t.Second);
    return text;
}

std::optional<HeardEntry> ReadHeardBeacon(const std::string& portText, const std::string& fromCall,
                                          std::string_view monitorText) {
    if (!IsValidCallsign(fromCall)) return std::nullopt;
    std::string_view version;
    if (const size_t cr = monitorText.find('\r'); cr != std::string_view::npos)
        version = Trim(monitorText.substr(cr + 1));
    if (!version.starts_with(TagPrefix)) return std::nullopt;

    HeardEntry entry;
    entry.Callsign = fromCall;
    entry.Port = portText;
    entry.Version = version;
    // Only the address part before the first "<" names the path; the frame's own text after
    // it may hold anything, "Via " included.
    if (const size_t lt = monitorText.find('<'); lt != std::string_view::npos) {
        const std::string_view address = monitorText.substr(0, lt);
        if (const size_t via = address.find("Via "); via != std::string_view::npos)
            entry.Digipeaters = Trim(address.substr(via + 4));
        if (entry.Digipeaters.find('*') != std::string::npos) entry.ViaMark = "*";
    }
    return entry;
}

size_t THeardList::TKeyHash::operator()(const TKey& key) const {
    return std::hash<std::string>{}(key.first) * 31 + std::hash<std::string>{}(key.second);
}

void THeardList::Add(HeardEntry entry) {
    // The key is copied out first, because the entry is moved from further down.
    TKey key{entry.Callsign, entry.Port};
    if (const auto found = Index.find(key); found != Index.end()) {
        const auto at = found->second;
        // One beacon heard without the mark clears it for as long as the entry lives: a later "*"
        // is dropped here, and an unmarked newcomer overwrites an old "*".
        if (at->ViaMark.empty()) entry.ViaMark.clear();
        *at = std::move(entry);
        // Relinks the node without copying it, so the iterator kept in Index stays valid.
        List.splice(List.begin(), List, at);
        return;
    }
    List.push_front(std::move(entry));
    Index.emplace(std::move(key), List.begin());
    if (List.size() > MaxEntries) {
        const HeardEntry& oldest = List.back();
        // The key must leave Index before pop_back, which destroys the entry that oldest refers
        // to.
        Index.erase(TKey{oldest.Callsign, oldest.Port});
        List.pop_back();
    }
}

std::string THeardList::Caption() const {
    return "List of players (" + std::to_string(List.size()) + " stns)";
}

std::string THeardList::ClipboardText() const {
    if (List.empty()) return {};
    std::string text = "Callsign    Date       Time     Version  Digi\r\n"
                       "--------    ---------- -------- -------- ----\r\n";
    for (const HeardEntry& e : List) {
        // Cut or padded to exactly nine characters, so the columns after it line up.
        std::string call = e.Callsign.substr(0, 9);
        call.resize(9, ' ');
        text += e.Port + ":" + call + " " + e.HeardTime + " " + e.Version + " " + e.Digipeaters +
                "\r\n";
    }
    return text;
}
