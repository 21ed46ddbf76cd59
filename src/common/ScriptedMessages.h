#pragma once

#include "common/Messages.h"

#include <QList>
#include <QQueue>
#include <QString>

#include <functional>

// A stand-in for the dialogs: answers from a queue and records every request.
// With no queued answer, a message box takes its default button (the second
// button when the style says vbDefaultButton2), an input box returns its
// default text, and file and folder dialogs are cancelled.
class ScriptedMessages : public MessageService {
public:
    enum class Kind { Message, Input, OpenFile, Folder };
    struct Request {
        Kind kind;
        QString text;
        QString title;
        int style = 0;
        QString defaultText;
    };

    int msgBox(const QString& text, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
    QString openFile(const QString& title, const QString& filter,
                     const QString& initialName) override;
    QString selectFolder(const QString& title, const QString& root) override;

    // Queue the next answers.
    void answer(int button) { m_buttons.enqueue(button); }
    void answerInput(const QString& text) { m_inputs.enqueue(text); }
    void answerFile(const QString& path) { m_files.enqueue(path); }
    void answerFolder(const QString& path) { m_folders.enqueue(path); }

    // Runs `action` once, when the next box or dialog is asked and before it
    // is answered: what happens while the user has it open (another program
    // writing the file, say).
    void whileNextOpen(std::function<void()> action) { m_whileOpen = std::move(action); }

    const QList<Request>& requests() const { return m_requests; }
    // Texts of the message boxes only, in order.
    QStringList messageTexts() const;
    // The last message box, or an empty request.
    Request lastMessage() const;
    void clear();

    // Default answer of a style when nothing is queued.
    static int defaultButton(int style);

private:
    void ask(const Request& request);

    QList<Request> m_requests;
    QQueue<int> m_buttons;
    QQueue<QString> m_inputs;
    QQueue<QString> m_files;
    QQueue<QString> m_folders;
    std::function<void()> m_whileOpen;
};

// Installs a ScriptedMessages for the life of the object and restores the Qt
// service afterwards.
class ScopedScriptedMessages {
public:
    ScopedScriptedMessages();
    ~ScopedScriptedMessages();
    ScopedScriptedMessages(const ScopedScriptedMessages&) = delete;
    ScopedScriptedMessages& operator=(const ScopedScriptedMessages&) = delete;
    ScriptedMessages* operator->() { return m_service; }
    ScriptedMessages& operator*() { return *m_service; }

private:
    ScriptedMessages* m_service;
};
