// The text field driven by keys, the input method, pasting and dropping: whatever comes in,
// only digits may end up in a digits-only field, and no control character but the tab in a
// plain one. Each input drives both. The input is a list of operations, a byte each, followed
// by the bytes they read.

#include "controls/textfield.h"
#include "fuzz/fuzzinput.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>

#include <algorithm>
#include <array>

using namespace zarvela;

namespace {

// Hands out the input's bytes in order and reads 0 once they run out, so an operation cut short by
// the end of the input still finishes with defined values. It only points at the bytes, which must
// outlive it.
class Reader
{
public:
    Reader(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    bool atEnd() const { return m_at >= m_size; }
    uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }

    // A character: ASCII as it is, the other byte values a few that matter to a number field.
    QChar character()
    {
        // The first three are decimal digits outside ASCII, which QChar::isDigit accepts but
        // allDigits does not. The surrogates D83D and DE00 come singly or as a pair: byte 0x80 is
        // 128 % 12 = 8, the high half, and 0x81 the low half.
        static const std::array<char16_t, 12> special = {0x0661, 0x06F2, 0xFF13, 0x00B2,
                                                         0x00BD, 0x2212, 0x200B, 0x00A0,
                                                         0xD83D, 0xDE00, 0x0301, 0xFEFF};
        const uint8_t b = byte();
        return QChar(b < 0x80 ? char16_t(b) : special[b % special.size()]);
    }

    QString text()
    {
        QString result;
        // The count comes first, 0 to 11: a byte of 14 asks for two characters.
        for (int n = byte() % 12; n > 0; --n)
            result.append(character());
        return result;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_at = 0;
};

constexpr std::array<int, 24> Keys = {
    Qt::Key_0,         Qt::Key_5,      Qt::Key_9,        Qt::Key_Plus,   Qt::Key_Minus,
    Qt::Key_Period,    Qt::Key_Comma,  Qt::Key_Asterisk, Qt::Key_Slash,  Qt::Key_A,
    Qt::Key_V,         Qt::Key_Z,      Qt::Key_Y,        Qt::Key_X,      Qt::Key_C,
    Qt::Key_Insert,    Qt::Key_Home,   Qt::Key_End,      Qt::Key_Left,   Qt::Key_Right,
    Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Space,    Qt::Key_unknown};

// Bits 64 and 128 are ignored; a byte of 3 gives Shift and Control together.
Qt::KeyboardModifiers modifiersOf(uint8_t bits)
{
    Qt::KeyboardModifiers modifiers;
    if (bits & 1)
        modifiers |= Qt::ShiftModifier;
    if (bits & 2)
        modifiers |= Qt::ControlModifier;
    if (bits & 4)
        modifiers |= Qt::AltModifier;
    if (bits & 8)
        modifiers |= Qt::MetaModifier;
    if (bits & 16)
        modifiers |= Qt::KeypadModifier;
    if (bits & 32)
        modifiers |= Qt::GroupSwitchModifier;
    return modifiers;
}

// The key and its text need not agree, as the caller draws them separately. sendEvent delivers at
// once, so events on the stack will do and the box has reacted on return.
void press(QLineEdit *box, int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(box, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(box, &up);
}

void inputMethod(QLineEdit *box, Reader &in)
{
    QList<QInputMethodEvent::Attribute> attributes;
    const QString preedit = in.text();
    if (in.byte() & 1)
        attributes.append({QInputMethodEvent::Cursor, int(in.byte() % 8), 1});
    QInputMethodEvent event(preedit, attributes);
    const QString commit = in.text();
    // The signed cast lets the replaced range begin before the cursor: byte 0xFD is -3 and stays
    // -3, while the length is 0 to 7.
    const int start = int(int8_t(in.byte())) % 8;
    const int length = in.byte() % 8;
    event.setCommitString(commit, start, length);
    QCoreApplication::sendEvent(box, &event);
}

void drop(QLineEdit *box, Reader &in)
{
    QMimeData data;
    data.setText(in.text());
    const Qt::DropAction action = in.byte() & 1 ? Qt::MoveAction : Qt::CopyAction;
    QDropEvent event(QPointF(in.byte() % 64, 2), action, &data, Qt::LeftButton, Qt::NoModifier);
    // The virtual call still reaches the box's own handler; it goes through QObject because event
    // is public there. The event only points at the mime data, which therefore has to live until
    // this returns.
    static_cast<QObject *>(box)->event(&event); // the application passes on only its own drags
}

void startApplication()
{
    // QApplication keeps references to argc and argv, so they must last as long as it does.
    static int argc = 1;
    static char name[] = "fuzz_textfield";
    static char *argv[] = {name, nullptr};
    // A platform already chosen in the environment wins; the variable has to be set before the
    // application is constructed, which reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
}

TextField *field(bool digitsOnly)
{
    // Built on the first call only and kept for all later inputs. The application must come first,
    // since no widget can be created without it.
    static const std::array<TextField *, 2> fields = [] {
        startApplication();
        std::array<TextField *, 2> made{};
        for (TextField *&created : made) {
            created = new TextField;
            created->resize(200, 30);
            created->show();
        }
        made[1]->soloNumeros();
        return made;
    }();
    return fields[digitsOnly ? 1 : 0];
}

// Only ASCII digits count; an empty text passes.
bool allDigits(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool singleLineWithoutControls(const QString &text)
{
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        // The line and paragraph separators are not in the control category, so they are named
        // separately.
        return (c.category() == QChar::Other_Control && c != u'\t') || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    });
}

// Runs the operations one after another on a field shared with earlier inputs. The bytes 02 01 35,
// for example, choose case 2, then a text of one character, "5", which goes to the clipboard and
// is pasted with Ctrl+V.
void drive(TextField *field, const uint8_t *data, size_t size)
{
    QLineEdit *box = field->textBox();
    // Each input starts afresh, no composing left from the one before, so that it replays alone.
    QInputMethodEvent done;
    QCoreApplication::sendEvent(box, &done);
    field->setText(QString());
    Reader in(data, size);
    while (!in.atEnd()) {
        switch (in.byte() % 6) {
        case 0: {
            const int key = Keys[in.byte() % Keys.size()];
            const Qt::KeyboardModifiers modifiers = modifiersOf(in.byte());
            const QString text = in.byte() & 1 ? QString(in.character()) : in.text();
            press(box, key, modifiers, text);
            break;
        }
        case 1:
            inputMethod(box, in);
            break;
        case 2:
            QGuiApplication::clipboard()->setText(in.text());
            // U+0016 is the control character that goes with Ctrl+V; it must not end up in the
            // field as text.
            press(box, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
            break;
        case 3:
            QGuiApplication::clipboard()->setText(in.text());
            press(box, Qt::Key_Insert, Qt::ShiftModifier, QString());
            break;
        case 4:
            drop(box, in);
            break;
        case 5:
            box->setSelection(in.byte() % 16, int(int8_t(in.byte())) % 16);
            break;
        }
        // Checked after each operation, so a bad character is caught even if a later operation
        // would remove it.
        if (field->isDigitsOnly())
            FUZZ_CHECK(allDigits(field->text()));
        else
            FUZZ_CHECK(singleLineWithoutControls(field->text()));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Both fields get the same bytes from the start, each through a Reader of its own.
    for (bool digitsOnly : {true, false})
        drive(field(digitsOnly), data, size);
    return 0;
}
