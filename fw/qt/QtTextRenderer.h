#pragma once
// The text rasteriser of the windowed game: Big5 text in a Traditional
// Chinese font, rendered crisp (no antialiasing, and the coverage cut at half
// so no grey level can survive), for TextDraw2 and the balloon text of the
// people on the floor. Safe to call from the render thread once the
// application object exists.
#include "gfx/TextRenderer.h"

#include <QFont>
#include <QString>

#include <map>
#include <mutex>
#include <utility>

class CQtTextRenderer : public CTextRenderer {
public:
    // The face the game's texts were laid out for; when it is missing, any
    // installed face that covers Traditional Chinese.
    static constexpr const char* PreferredFamily = "AR PL UMing TW";

    KanvoTextExtent Measure(const KanvoFont& font, const CString& text) override;
    KanvoTextMask Render(const KanvoFont& font, const CString& text) override;

    // The family in use ("" before the first text or without an application).
    QString Family();

private:
    struct Face {
        QFont font;
        int ascent = 0; // of the font as solved, at most the cell height
    };
    // The font for a cell height and weight, made once: its pixel size is the
    // largest whose ascent plus descent fits the cell.
    const Face* FaceFor(const KanvoFont& font);
    QString ChooseFamily();

    std::mutex m_lock; // the UI and the render thread both draw text
    QString m_family;
    std::map<std::pair<int, int>, Face> m_faces;
};
