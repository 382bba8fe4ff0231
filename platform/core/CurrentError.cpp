/*
 * Keeps one process-wide ErrorInfo that every function here reads or replaces. A caught exception
 * is turned into it: a RuntimeError keeps its own number, description and source, while other
 * exceptions get a fixed number and message with the caller's source.
 */
#include "platform/core/CurrentError.h"

using namespace Qt::StringLiterals;

namespace platform {

namespace {
ErrorInfo& current()
{
    static ErrorInfo info;
    return info;
}
} // namespace

const ErrorInfo& CurrentError::get() { return current(); }

void CurrentError::set(const ErrorInfo& info) { current() = info; }

void CurrentError::set(const RuntimeError& error)
{
    current() = ErrorInfo{error.number(), error.description(), error.source()};
}

void CurrentError::setNumber(std::int32_t number) { current().number = number; }

void CurrentError::clear() { current() = ErrorInfo{}; }

void CurrentError::setFromException(std::exception_ptr error, const QString& source)
{
    // Rethrowing is how the type behind an exception_ptr is recovered. bad_alloc is caught before
    // std::exception because it derives from it.
    try {
        std::rethrow_exception(error);
    } catch (const RuntimeError& e) {
        set(e);
    } catch (const std::bad_alloc&) {
        set(ErrorInfo{7, u"Out of memory"_s, source});
    } catch (const std::exception& e) {
        set(ErrorInfo{5, QString::fromLocal8Bit(e.what()), source});
    } catch (...) {
        set(ErrorInfo{5, u"Unexpected error"_s, source});
    }
}

} // namespace platform
