#pragma once

#include "app/result.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

class QWebEnginePage;

namespace zarvela {

/// The way a document's calls go to the editor's script in its page and come back. A request
/// crosses as a JSON literal, so that no value of the page or the user becomes script; a call
/// that waits does so in an event loop of its own, user input held, one call at a time and no
/// longer than its timeout; a call that takes long is told in the log by its name.
namespace PageCalls {

/// Longest wait for one answer of the page; a page that takes longer has hung or died.
constexpr int CallTimeoutMs = 30000;

/// The script that runs the request written as `requestJson` ({"op":…,"args":…}).
QString requestScript(const QString &requestJson);
/// The script that runs `op` with `args`.
QString requestScript(const QString &op, const QVariantMap &args);
/// The script of a request whose one argument is `text`, a whole page's markup.
QString markupScript(const QString &op, const QString &text);
/// How long a call that gives the page `text` to parse and lay out may wait.
int markupTimeoutMs(const QString &text);

/// The result the page's answer stands for: its value, or the failure it tells of.
Result<QVariant> answerOf(const QVariant &reply);
/// What a call that got no answer in time fails with.
QString noAnswerText();
/// Logs a call that took long or got no answer.
void reportSlowCall(const QString &op, qint64 ms, bool answered);

// What a page call came back with: the page's answer, none in time, or no wait at all.
struct Reply
{
    enum Outcome { Answered, NoAnswer, Refused } outcome = NoAnswer;
    QVariant answer;
};

/// Waits for the page's answer to `script`, other events running meanwhile (user input does
/// not). A call made while another waits is refused: it would wait inside that wait, which
/// could not end before it, however soon its own answer came.
Reply waitForAnswer(QWebEnginePage *page, const QString &op, const QString &script, int timeoutMs);
/// The page's document was made without the editor: the engine sometimes leaves out the
/// scripts it gives every new document, in a page process it takes over from a view just
/// closed. Such a page answers every request with nothing, for ever.
bool lacksEditor(const Reply &reply);
/// What `reply` means to the caller: the answer's value, or why there is none.
Result<QVariant> resultOf(const Reply &reply);

} // namespace PageCalls

} // namespace zarvela
