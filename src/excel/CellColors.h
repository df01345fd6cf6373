#pragma once

// The font and fill colours the sheets are written with, as RGB numbers.
constexpr int kBlack = 0;
constexpr int kWhite = 0xFFFFFF;
