/*
 * Passes one close request between two threads: a single mutex guards flag and callback, and the
 * callback runs with it held, so DetachWindow waits out a running post and m_postClose must not
 * re-enter this dialog.
 */
#include "sim/TimedDialog.h"

bool CTimedDialog::AttachWindow(std::function<void()> postClose) {
    std::lock_guard<std::mutex> lock(m_closeLock);
    if (m_closeRequested)
        return false;
    m_postClose = std::move(postClose);
    return true;
}

void CTimedDialog::DetachWindow() {
    std::lock_guard<std::mutex> lock(m_closeLock);
    m_postClose = nullptr;
}

void CTimedDialog::RequestClose() {
    std::lock_guard<std::mutex> lock(m_closeLock);
    if (m_closeRequested)
        return;
    m_closeRequested = true;
    if (m_postClose)
        m_postClose();
}

bool CTimedDialog::IsCloseRequested() const {
    std::lock_guard<std::mutex> lock(m_closeLock);
    return m_closeRequested;
}
