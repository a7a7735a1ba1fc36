#pragma once
// Fills translated format strings ("%@", "%d", "%lld", "%.1f", positional "%1$@") with typed
// arguments, but only when the placeholders fit: every placeholder names an argument that exists
// and has its kind, and every argument is used. A table entry that does not fit is refused, so a
// faulty translation can never read an argument that is not there.

#include <QList>
#include <QString>

#include <optional>

namespace fingora {

class FormatArg {
public:
    enum class Kind { text, integer, real };

    FormatArg(const QString &text)
        : m_kind(Kind::text)
        , m_text(text)
    { }
    FormatArg(const char *text)
        : m_kind(Kind::text)
        , m_text(QString::fromUtf8(text))
    { }
    FormatArg(int value)
        : m_kind(Kind::integer)
        , m_integer(value)
    { }
    FormatArg(long value)
        : m_kind(Kind::integer)
        , m_integer(value)
    { }
    FormatArg(long long value)
        : m_kind(Kind::integer)
        , m_integer(value)
    { }
    FormatArg(double value)
        : m_kind(Kind::real)
        , m_real(value)
    { }

    Kind kind() const { return m_kind; }
    const QString &text() const { return m_text; }
    long long integer() const { return m_integer; }
    double real() const { return m_real; }

private:
    Kind m_kind;
    QString m_text;
    long long m_integer = 0;
    double m_real = 0;
};

namespace CheckedFormat {

// The format filled with the arguments, or none when its placeholders do not fit them. Numbers
// print without grouping separators, as the system's own format strings do.
std::optional<QString> fill(const QString &format, const QList<FormatArg> &args);

} // namespace CheckedFormat

} // namespace fingora
