#include "gfx/KanvoError.h"

#include "fw/MessageService.h"

#include <mutex>
#include <utility>
#include <vector>

namespace {

std::mutex g_sinkLock;
KanvoErrorSink g_sink;

struct PendingError {
    int code;
    std::string context;
};

thread_local int t_deferDepth = 0;
thread_local std::vector<PendingError> t_pending;

void Deliver(int code, const std::string& context) {
    KanvoErrorSink sink;
    {
        std::lock_guard<std::mutex> g(g_sinkLock);
        sink = g_sink;
    }
    if (sink) {
        sink(code, context);
        return;
    }
    MessageBoxUtf8(KanvoErrorMessage(code, context), KANVO_ERROR_CAPTION, MB_OK | MB_ICONSTOP);
}

} // namespace

const char* KanvoErrorText(int code) {
    switch (code) {
    case KANVO_ERR_NO_RESOURCE:
        return "ﾘｿｰｽが見つかりません";
    case KANVO_ERR_TOO_MANY:
        return "登録パターンが多すぎます";
    case KANVO_ERR_NO_MEMORY:
        return "メモリ不足です";
    case KANVO_ERR_FILE:
        return "ファイルのオープンに失敗しました";
    case KANVO_ERR_BAD_HANDLE:
        return "ハンドルが無効です";
    case KANVO_ERR_DAR_VERSION:
        return "DARが未知のバージョンです。新しいKanvoを入手してください";
    case KANVO_ERR_NOT_INITIALISED:
        return "KanvoInitされていないKANVO構造体が渡されました";
    default:
        return "error";
    }
}

std::string KanvoErrorMessage(int code, const std::string& context) {
    std::string text = context + ": " + KanvoErrorText(code);
    // Running out of memory or failing to open a file is the player's
    // machine, not a fault to send to the author.
    if (code != KANVO_ERR_NO_MEMORY && code != KANVO_ERR_FILE)
        text += "\n(上記をアプリケーションの作者に正確にお伝えください)";
    return text;
}

void KanvoReportError(int code, const std::string& context) {
    if (code >= 0)
        return;
    if (t_deferDepth > 0) {
        t_pending.push_back({code, context});
        return;
    }
    Deliver(code, context);
}

KanvoErrorSink KanvoSetErrorSink(KanvoErrorSink sink) {
    std::lock_guard<std::mutex> g(g_sinkLock);
    return std::exchange(g_sink, std::move(sink));
}

CScopedKanvoErrorSink::CScopedKanvoErrorSink(KanvoErrorSink sink)
    : m_previous(KanvoSetErrorSink(std::move(sink))) {}
CScopedKanvoErrorSink::~CScopedKanvoErrorSink() {
    KanvoSetErrorSink(std::move(m_previous));
}

CKanvoDeferErrors::CKanvoDeferErrors() {
    ++t_deferDepth;
}

CKanvoDeferErrors::~CKanvoDeferErrors() {
    if (--t_deferDepth > 0)
        return;
    // A sink or box may itself call into the library and report again; take
    // the list first so those reports queue behind, or show, on their own.
    while (!t_pending.empty()) {
        std::vector<PendingError> pending = std::move(t_pending);
        t_pending.clear();
        for (const PendingError& e : pending)
            Deliver(e.code, e.context);
    }
}
