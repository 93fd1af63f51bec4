// The name of a row of a parameterised test, made from its description: letters and digits
// kept, everything else "_". Header-only, no Qt.
#pragma once

#include <cctype>
#include <string>

inline std::string CaseName(const std::string& description) {
    std::string name;
    for (char ch : description)
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

// For INSTANTIATE_TEST_SUITE_P over rows that have a Name.
struct TNameOfRow {
    template <class TInfo> std::string operator()(const TInfo& info) const {
        return CaseName(info.param.Name);
    }
};
