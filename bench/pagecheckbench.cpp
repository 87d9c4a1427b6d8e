// Times the page check on 1 and 10 MB pages against the markup library's own run on the same
// markup with the same options (parse and diagnostics, its messages left unread).
//
//   zarvela_pagecheckbench [rounds]    5 rounds unless told

#include "benchtools.h"
#include "pagecheck/pagechecker.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <cstdio>

using namespace zarvela;

namespace {

Bool TIDY_CALL dropMessage(TidyMessage)
{
    // Answering no keeps tidy from writing the message to its own error output.
    return no;
}

// The time covers the whole life of the tidy document, from creation to release. Because `bytes`
// shares its data with the caller's array, the non-const data() call makes a private copy first,
// also within the timed span.
qint64 bareRun(QByteArray bytes)
{
    QElapsedTimer timer;
    timer.start();
    TidyDoc doc = tidyCreate();
    tidySetMessageCallback(doc, dropMessage);
    tidyOptSetInt(doc, TidyAccessibilityCheckLevel, 1);
    // Tidy stops reporting errors past this number, so a high limit keeps a large page from
    // cutting the reports short.
    tidyOptSetInt(doc, TidyShowErrors, 1000000);
    tidyOptSetBool(doc, TidyShowWarnings, yes);
    tidyOptSetBool(doc, TidyShowInfo, no);
    tidyOptSetBool(doc, TidyQuiet, yes);
    tidyOptSetInt(doc, TidyTabSize, 1);
    tidySetInCharEncoding(doc, "utf8");
    TidyBuffer input;
    tidyBufInit(&input);
    tidyBufAttach(&input, reinterpret_cast<byte *>(bytes.data()), uint(bytes.size()));
    // Only a negative result is a failure to parse; 1 (warnings) and 2 (errors) still go on to
    // diagnostics.
    if (tidyParseBuffer(doc, &input) >= 0)
        tidyRunDiagnostics(doc);
    // The memory belongs to `bytes`; detaching leaves tidy's buffer with no claim on it.
    tidyBufDetach(&input);
    tidyRelease(doc);
    return timer.elapsed();
}

qint64 ourRun(const QString &markup, const QString &doctype, int *findings)
{
    QElapsedTimer timer;
    timer.start();
    const PageCheckResult result = PageChecker::check(markup, 1, doctype);
    *findings = int(result.findings.size());
    return timer.elapsed();
}

void measure(int megabytes, int rounds)
{
    const QByteArray page = bench::largePage(megabytes);
    // The first line goes to the checker separately: with "<!DOCTYPE html>\n<html>", lineEnd is 15
    // and the markup starts at 16.
    const int lineEnd = page.indexOf('\n');
    const QString doctype = QString::fromUtf8(page.left(lineEnd));
    const QString markup = QString::fromUtf8(page.mid(lineEnd + 1));
    std::vector<qint64> ours;
    std::vector<qint64> bare;
    int findings = 0;
    for (int round = 0; round < rounds; ++round) {
        ours.push_back(ourRun(markup, doctype, &findings));
        bare.push_back(bareRun(page));
    }
    // Dereferencing these needs at least one round, which main ensures.
    const auto [ourLeast, ourMost] = std::minmax_element(ours.begin(), ours.end());
    const auto [bareLeast, bareMost] = std::minmax_element(bare.begin(), bare.end());
    const qint64 ourMedian = bench::median(ours);
    const qint64 bareMedian = bench::median(bare);
    std::printf("page check %d MB (%d findings), ms: %lld vs %lld = %.2f (%lld–%lld, %lld–%lld)\n",
                megabytes, findings, ourMedian, bareMedian,
                bareMedian > 0 ? double(ourMedian) / double(bareMedian) : 0.0, *ourLeast, *ourMost,
                *bareLeast, *bareMost);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Text that is no number converts to 0, so "abc", "0" and "-3" all give one round.
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 5;
    for (int megabytes : {1, 10})
        measure(megabytes, rounds);
    return 0;
}
