#pragma once
// A text rasteriser for tests: every text comes out as the same fixed mask,
// drawn by the test as rows of '#' (covered) and '.' (not). It remembers the
// fonts and texts it was asked for.
#include "gfx/TextRenderer.h"

#include <initializer_list>
#include <string>
#include <vector>

class CFakeTextRenderer : public CTextRenderer {
public:
    explicit CFakeTextRenderer(std::initializer_list<const char*> rows) {
        for (const char* row : rows) {
            const std::string r(row);
            m_mask.width = static_cast<int>(r.size());
            for (char c : r)
                m_mask.bits.push_back(c == '#' ? 1 : 0);
            ++m_mask.height;
        }
    }
    // Extents without glyphs, for sizes only.
    CFakeTextRenderer(int cx, int cy) {
        m_mask.width = cx;
        m_mask.height = cy;
        m_mask.bits.assign(static_cast<std::size_t>(cx) * cy, 0);
    }

    KanvoTextExtent Measure(const KanvoFont& font, const CString& text) override {
        m_fonts.push_back(font);
        m_texts.push_back(text);
        return {m_mask.width, m_mask.height};
    }
    KanvoTextMask Render(const KanvoFont&, const CString&) override {
        ++m_renders;
        return m_mask;
    }

    std::vector<KanvoFont> m_fonts;
    std::vector<CString> m_texts;
    int m_renders = 0;

private:
    KanvoTextMask m_mask;
};
