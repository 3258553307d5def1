/*
 * Draws the title as one picture. drawLogo fits the font size, renders each letter to its own mask
 * and merges them into one shared mask, which it then centres by ink. The shared mask gives a
 * shadow, outline and rim that flow around the whole word; the separate masks, stamped last, give
 * each letter its own colour and gradient.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "banner.h"
#include "text.h"

namespace ts::artgen {

namespace {

constexpr int kLogoWidth = 768, kLogoHeight = 256;
constexpr int kOutline = 10;

// Warm letter colours, cycled across the word.
const unsigned kLetterColours[] = {0xFFC83D, 0xFF8A3D, 0xFF5E5B, 0x4CC9F0, 0x7BD66B};

struct Letter {
    Mask mask;
    int x, y;
};

}  // namespace

Canvas drawLogo() {
    const std::string word = "TUMBLESHOT";
    // Leaves at most 708 pixels for the text (768 less two outlines and 40 spare); at size 40 it
    // stops, fitting or not.
    int size = 150;
    while (size > 40 && textWidth(word, FontFace::Bold, size) + 2 * kOutline + 40 > kLogoWidth)
        size -= 2;
    int total = textWidth(word, FontFace::Bold, size);

    // Letters bounce on a gentle wave so the title feels playful.
    std::vector<Letter> letters;
    Mask all(kLogoWidth, kLogoHeight);
    int penX = (kLogoWidth - total) / 2;
    for (size_t i = 0; i < word.size(); ++i) {
        std::string ch(1, word[i]);
        Mask m = renderText(ch, FontFace::Bold, size);
        int y = (kLogoHeight - m.height) / 2 - 6 +
                static_cast<int>(std::lround(10 * std::sin(i * 1.1f)));
        letters.push_back({m, penX, y});
        merge(all, m, penX, y);
        penX += textWidth(ch, FontFace::Bold, size);
    }

    // Centre the inked area vertically (the font's line box sits high on capitals).
    int top = kLogoHeight, bottom = 0;
    for (int y = 0; y < kLogoHeight; ++y)
        for (int x = 0; x < kLogoWidth; ++x)
            if (all.at(x, y) > 0.5f) top = std::min(top, y), bottom = std::max(bottom, y);
    // The target is y = 124, 4 above the middle, as the shadow falls 8 below. Ink from 60 to 170
    // would give 124 - 115 = 9.
    int shift = (kLogoHeight - 8) / 2 - (top + bottom) / 2;
    Mask centred(kLogoWidth, kLogoHeight);
    merge(centred, all, 0, shift);
    all = centred;
    // Without the same shift the coloured faces would leave their outlines.
    for (Letter& l : letters) l.y += shift;

    Canvas c(kLogoWidth, kLogoHeight);
    Mask outline = dilate(all, kOutline);
    c.stamp(blur(outline, 5), 0, 8, [](V2) { return hex(0x2A1208, 0.55f); });
    c.stamp(outline, 0, 0, [](V2) { return hex(0x4A2412); });
    c.stamp(dilate(all, 3), 0, 0, [](V2) { return hex(0xFFF6E0); });
    for (size_t i = 0; i < letters.size(); ++i) {
        const Letter& l = letters[i];
        // The 5 is the length of kLetterColours; change both together.
        Color base = hex(kLetterColours[i % 5]);
        float letterTop = static_cast<float>(l.y), height = static_cast<float>(l.mask.height);
        c.stamp(l.mask, l.x, l.y, [=](V2 p) {
            float t = clamp01((p.y - letterTop) / height);
            Color g = mix(shade(base, 1.15f), shade(base, 0.82f), t);
            // Glossy upper half.
            return t < 0.42f ? mix(g, hex(0xFFFFFF), 0.22f) : g;
        });
    }
    return c;
}

}  // namespace ts::artgen
