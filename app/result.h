#pragma once

#include <QString>
#include <utility>

namespace zarvela {

/// The outcome of an engine operation: a value, or the Spanish text of why it failed.
template <typename T> class Result
{
public:
    Result(T value)
        : m_value(std::move(value))
        , m_ok(true)
    {
    }

    static Result failure(const QString &error)
    {
        Result result{T{}};
        result.m_ok = false;
        result.m_error = error;
        return result;
    }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const T &value() const & { return m_value; }
    // Taken from a temporary, the value is moved out, so that nothing dangles.
    T value() && { return std::move(m_value); }
    const T &operator*() const { return m_value; }
    const T *operator->() const { return &m_value; }
    QString error() const { return m_error; }

private:
    T m_value{};
    bool m_ok = false;
    QString m_error;
};

/// The outcome of an operation that gives nothing back.
class Status
{
public:
    Status() = default;
    static Status failure(const QString &error)
    {
        Status status;
        status.m_ok = false;
        status.m_error = error;
        return status;
    }
    template <typename T> static Status from(const Result<T> &result)
    {
        return result.ok() ? Status() : failure(result.error());
    }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    QString error() const { return m_error; }

private:
    bool m_ok = true;
    QString m_error;
};

} // namespace zarvela
