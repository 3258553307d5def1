/*
 * Builds the whole JSON document in memory, a board section and then one entry per picture in list
 * order, and writes it at once. ordered_json keeps keys as inserted, so equal input gives equal
 * text.
 */
#include "manifest.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "board.h"

namespace ts::artgen {

bool writeManifest(const PictureList& pictures, const std::string& path) {
    nlohmann::ordered_json doc;
    // The mapping text spells out its numbers, so it must be edited along with kBoardSize and
    // kBoardExtent.
    doc["board"] = {
        {"picture", "Pictures/Board"},
        {"size", kBoardSize},
        {"worldMin", -kBoardExtent},
        {"worldMax", kBoardExtent},
        {"pixelsPerUnit", kBoardSize / (2.0 * kBoardExtent)},
        {"mapping",
         "px = (x + 1.12) / 2.24 * 1024; py = (1.12 - y) / 2.24 * 1024 (world +y is up)"},
        {"holeCentre", kHoleCentre},
        {"holeRadius", kHoleRadius},
    };
    auto& list = doc["pictures"] = nlohmann::ordered_json::array();
    for (const Picture& p : pictures) {
        // Pictures/Board.png becomes Pictures/Board, the form the board section uses.
        std::string name = p.path.substr(0, p.path.rfind('.'));
        nlohmann::ordered_json entry = {{"name", name},
                                        {"file", p.path},
                                        {"width", p.canvas.width()},
                                        {"height", p.canvas.height()}};
        if (p.border > 0) entry["border"] = p.border;
        list.push_back(entry);
    }
    std::ofstream out(path);
    out << doc.dump(2) << '\n';
    return static_cast<bool>(out);
}

}  // namespace ts::artgen
