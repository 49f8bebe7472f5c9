#include "fw/qt/UiCallQueue.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

CUiCallQueue& CUiCallQueue::Instance() {
    static CUiCallQueue queue;
    return queue;
}

CUiCallQueue::CUiCallQueue() = default;

CUiCallQueue::~CUiCallQueue() {
    Close();
}

bool CUiCallQueue::IsUiThread() const {
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application there is no other thread to hand widgets to.
    return !app || QThread::currentThread() == app->thread();
}

int CUiCallQueue::Call(const std::function<int()>& fn, int resultWhenClosed) {
    if (IsUiThread())
        return fn();

    auto item = std::make_shared<Item>();
    item->fn = fn;
    item->resultWhenClosed = resultWhenClosed;
    {
        std::lock_guard lock(m_mutex);
        if (m_closed)
            return resultWhenClosed;
        m_pending.push_back(item);
    }
    Wake();

    std::unique_lock lock(m_mutex);
    m_doneSignal.wait(lock, [&] { return item->done; });
    if (item->error)
        std::rethrow_exception(item->error);
    return item->result;
}

void CUiCallQueue::Wake() {
    // The event loop runs the queue when it gets to it; a UI thread waiting
    // for the game lock gets there sooner through RunPending.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [this] { RunPending(); }, Qt::QueuedConnection);
}

void CUiCallQueue::RunPending() {
    if (!IsUiThread())
        return;
    for (;;) {
        std::shared_ptr<Item> item;
        {
            std::lock_guard lock(m_mutex);
            if (m_pending.empty())
                return;
            // Taken off before it runs: a modal loop inside it may come back
            // here and must find only the calls after it.
            item = m_pending.front();
            m_pending.pop_front();
        }
        int result = 0;
        std::exception_ptr error;
        try {
            result = item->fn();
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard lock(m_mutex);
            item->result = result;
            item->error = error;
            item->done = true;
        }
        m_doneSignal.notify_all();
    }
}

std::size_t CUiCallQueue::PendingCount() const {
    std::lock_guard lock(m_mutex);
    return m_pending.size();
}

void CUiCallQueue::Close() {
    std::deque<std::shared_ptr<Item>> dropped;
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        dropped.swap(m_pending);
        for (auto& item : dropped) {
            item->result = item->resultWhenClosed;
            item->done = true;
        }
    }
    m_doneSignal.notify_all();
}

void CUiCallQueue::Reopen() {
    std::lock_guard lock(m_mutex);
    m_closed = false;
}

bool CUiCallQueue::IsClosed() const {
    std::lock_guard lock(m_mutex);
    return m_closed;
}
