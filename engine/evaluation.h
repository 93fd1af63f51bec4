// The static evaluation of a quiet position, from the side to move's point of view.
#pragma once

#include "engine/position.h"

constexpr int ManValue = 100;
constexpr int KingValue = 135;

int Evaluate(const TPosition& position);
// The material alone (men and kings), from the side to move's point of view.
int MaterialBalance(const TPosition& position);
