#pragma once
// The three dialogs of the period end's magazines: the community and the
// area rankings (the twenty best shops, the restaurant's row in red and its
// place in each category), and the gourmet rating (the grade in stars and
// the conditions of the next grade still unmet). The rankings fill them; the
// windows only show them.
#include "fw/CString.h"
#include "sim/TimedDialog.h"

#include <array>
#include <vector>

class CMagazineRankingDialog : public CTimedDialog {
public:
    static constexpr int kRows = 20;

    CString m_magazineName;    // 1096
    CString m_magazinePicture; // the picture's file name, searched by the window
    CString m_rankSentence;    // 1206
    // Rows best first: rank text (1335 + 2 i) and shop name (1334 + 2 i).
    std::array<CString, kRows> m_rowRanks;
    std::array<CString, kRows> m_rowNames;
    // The restaurant's place in each category (seven, the area adds an
    // eighth), each shown followed by "名".
    std::vector<CString> m_categoryPlaces;
    int m_playerRow = 0; // 1..20 is drawn in red; 0 for none
};

// Template 178.
class CCommunityRankDialog : public CMagazineRankingDialog {
public:
    static constexpr const char* kKind = "communityrank";
    std::string GetKind() const override { return kKind; }
    std::unique_ptr<CTimedDialog> Clone() const override;
};

// Template 179.
class CAreaRankDialog : public CMagazineRankingDialog {
public:
    static constexpr const char* kKind = "arearank";
    std::string GetKind() const override { return kKind; }
    std::unique_ptr<CTimedDialog> Clone() const override;
};

// Template 180.
class CMagazineRatingDialog : public CTimedDialog {
public:
    static constexpr const char* kKind = "magazinerank";
    static constexpr int kConditions = 14;
    std::string GetKind() const override { return kKind; }
    std::unique_ptr<CTimedDialog> Clone() const override;

    CString m_gradeText; // 1206: "--" below grade 1
    int m_grade = 0;
    // Set where the next grade's condition holds; the labels left enabled
    // are the reasons the restaurant was not promoted.
    std::array<int, kConditions> m_flags{};
};
