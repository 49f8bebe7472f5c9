#include "gfx/SpriteGroup.h"

#include <algorithm>

CSpriteGroup::CSpriteGroup() = default;

CSpriteGroup::~CSpriteGroup() = default;

int CSpriteGroup::GetCount() const {
    return static_cast<int>(m_members.size());
}

CSprite* CSpriteGroup::GetItem(int index) {
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_members[static_cast<std::size_t>(index)];
}

void CSpriteGroup::Add(CSprite* sprite) {
    if (!sprite || IndexOf(sprite) >= 0)
        return;
    const int hole = IndexOf(nullptr);
    if (hole >= 0)
        m_members[static_cast<std::size_t>(hole)] = sprite;
    else
        m_members.push_back(sprite);
}

void CSpriteGroup::Remove(CSprite* sprite) {
    if (!sprite)
        return;
    const int slot = IndexOf(sprite);
    if (slot >= 0)
        m_members[static_cast<std::size_t>(slot)] = nullptr;
}

int CSpriteGroup::IndexOf(const CSprite* sprite) const {
    auto it = std::find(m_members.begin(), m_members.end(), sprite);
    return it == m_members.end() ? -1 : static_cast<int>(it - m_members.begin());
}

void CSpriteGroup::ApplyOffset() {
    for (CSprite* member : m_members) {
        if (!member)
            continue;
        member->Move(m_draw.x, m_draw.y, m_z);
        if (member->IsGroup())
            static_cast<CSpriteGroup*>(member)->ApplyOffset();
    }
}

void CSpriteGroup::RemoveOffset() {
    // Inner groups first: their offsets were taken after they had moved.
    for (CSprite* member : m_members) {
        if (!member)
            continue;
        if (member->IsGroup())
            static_cast<CSpriteGroup*>(member)->RemoveOffset();
        member->Move(-m_draw.x, -m_draw.y, -m_z);
    }
}

int CSpriteGroup::CompareDepth(const CSprite* a, const CSprite* b) {
    const int ka = a->GetDepthKey();
    const int kb = b->GetDepthKey();
    return ka < kb ? -1 : (ka > kb ? 1 : 0);
}

void CSpriteGroup::Draw(CDrawSurface* surface) {
    ApplyOffset();
    std::size_t count = 0;
    for (CSprite* member : m_members)
        if (member)
            count += static_cast<std::size_t>(std::max(0, member->GetCount()));
    if (m_sortBuffer.size() < count)
        m_sortBuffer.resize(count);
    // One level deep: a member group gives its slots, so its members take
    // their place by depth among ours. A group found there draws itself.
    std::size_t gathered = 0;
    for (CSprite* member : m_members) {
        if (!member)
            continue;
        const int n = member->GetCount();
        for (int i = 0; i < n && gathered < count; ++i)
            if (CSprite* item = member->GetItem(i))
                m_sortBuffer[gathered++] = item;
    }
    // Only what was gathered is sorted: empty slots of member groups add to
    // the count but give nothing. Equal keys may come in any order; keeping
    // slot order makes a frame repeat exactly.
    auto first = m_sortBuffer.begin();
    auto last = first + static_cast<std::ptrdiff_t>(gathered);
    if (gathered >= 2)
        std::stable_sort(first, last,
                         [](const CSprite* a, const CSprite* b) { return CompareDepth(a, b) < 0; });
    for (auto it = first; it != last; ++it)
        if ((*it)->m_visible)
            (*it)->Draw(surface);
    RemoveOffset();
}
