/*
 * Answers the dialogs from queues without showing anything. Each call goes through ask, which
 * records the request in order and runs a pending whileNextOpen action; the answer then comes from
 * that kind's queue, or from a default when it is empty. ScopedScriptedMessages installs one as
 * the message service for its own lifetime and reaches it through a raw pointer.
 */
#include "common/ScriptedMessages.h"

#include <utility>

int ScriptedMessages::defaultButton(int style) {
    using namespace MsgStyle;
    // second is 0 or 1.
    const int second = (style & vbDefaultButton2) != 0;
    // The low three bits pick the button set; any other set, plain OK included, answers vbOK.
    switch (style & 0x7) {
    case vbOKCancel: return second ? MsgAnswer::vbCancel : MsgAnswer::vbOK;
    case vbAbortRetryIgnore: return second ? MsgAnswer::vbRetry : MsgAnswer::vbAbort;
    case vbYesNoCancel: return second ? MsgAnswer::vbNo : MsgAnswer::vbYes;
    case vbYesNo: return second ? MsgAnswer::vbNo : MsgAnswer::vbYes;
    case vbRetryCancel: return second ? MsgAnswer::vbCancel : MsgAnswer::vbRetry;
    default: return MsgAnswer::vbOK;
    }
}

void ScriptedMessages::ask(const Request& request) {
    m_requests.append(request);
    // std::exchange empties the action before calling it, so it runs once and a dialog it opens
    // itself does not run it again.
    if (const auto action = std::exchange(m_whileOpen, {}))
        action();
}

int ScriptedMessages::msgBox(const QString& text, int style, const QString& title) {
    ask({Kind::Message, text, title, style, {}});
    return m_buttons.isEmpty() ? defaultButton(style) : m_buttons.dequeue();
}

QString ScriptedMessages::inputBox(const QString& prompt, const QString& title,
                                   const QString& defaultText) {
    ask({Kind::Input, prompt, title, 0, defaultText});
    return m_inputs.isEmpty() ? defaultText : m_inputs.dequeue();
}

QString ScriptedMessages::openFile(const QString& title, const QString& filter,
                                   const QString& initialName) {
    // For file dialogs the filter is kept in text and the initial name in defaultText;
    // selectFolder keeps its root there.
    ask({Kind::OpenFile, filter, title, 0, initialName});
    return m_files.isEmpty() ? QString() : m_files.dequeue();
}

QString ScriptedMessages::selectFolder(const QString& title, const QString& root) {
    ask({Kind::Folder, QString(), title, 0, root});
    return m_folders.isEmpty() ? QString() : m_folders.dequeue();
}

QStringList ScriptedMessages::messageTexts() const {
    QStringList texts;
    for (const Request& r : m_requests)
        if (r.kind == Kind::Message)
            texts << r.text;
    return texts;
}

ScriptedMessages::Request ScriptedMessages::lastMessage() const {
    // Scanned from the newest request backwards.
    for (auto it = m_requests.crbegin(); it != m_requests.crend(); ++it)
        if (it->kind == Kind::Message)
            return *it;
    return {};
}

void ScriptedMessages::clear() {
    m_requests.clear();
    m_buttons.clear();
    m_inputs.clear();
    m_files.clear();
    m_folders.clear();
    // A pending whileNextOpen action is dropped as well.
    m_whileOpen = {};
}

ScopedScriptedMessages::ScopedScriptedMessages() {
    auto service = std::make_unique<ScriptedMessages>();
    // The pointer is kept before ownership passes to setMessageService; it stays usable only while
    // this instance is the installed service.
    m_service = service.get();
    setMessageService(std::move(service));
}

ScopedScriptedMessages::~ScopedScriptedMessages() {
    setMessageService(nullptr);
}
