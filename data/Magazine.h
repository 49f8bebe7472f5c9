#pragma once
// A magazine: the rival restaurants the player's shop is ranked against each
// period. It has a title, a picture for the ranking dialogs and forty rivals,
// each with ten rating figures given as ranges the period's value is drawn
// from. The site keeps two: the default one (local.mag) and its own.
//
// The file is a data file of four sections:
//   [name]     the title; the last line wins
//   [image]    the picture file; the last line wins
//   [shop]     one rival name a line, in ranking order; past forty, ignored
//   [element]  "low high" a line, ten lines a rival in [shop] order, no names
#include "fw/CString.h"

#include <vector>

class CAppSettings;
class CStdioFile;

struct MagazineShop {
    static constexpr int kFigures = 10;
    CString name;
    int low[kFigures] = {};
    int high[kFigures] = {};
};

class CMagazine {
public:
    static constexpr int kShops = 40;

    // Forty rivals without names or figures, so a site whose magazine was
    // never read still ranks against a full field.
    CMagazine();

    // Finds the file along the screen-file search and reads it. False, with
    // the player told why, when it cannot be found or opened, or when reading
    // breaks off; a magazine that was never opened keeps what it had.
    bool Load(const CString& name, const CAppSettings& settings);
    // Reads an open file: the title is emptied and the forty rivals start
    // over, while the picture stays until an [image] section names another.
    // False only when reading breaks off (the player has been told); what was
    // read up to there stays.
    bool Parse(CStdioFile& file);

    CString m_name;
    std::vector<MagazineShop> m_shops; // always kShops entries
    int m_shopPosition = 0;            // the rival being filled
    int m_figurePosition = 0;          // the figure being filled, 0..9
    CString m_image;
};
