// Scope guards for pairings that need no class of their own.
#pragma once

#include <type_traits>
#include <utility>

/// The base of every guard: it stays in the scope where it was made.
class Pinned {
public:
    Pinned(const Pinned&) = delete;
    Pinned& operator=(const Pinned&) = delete;

protected:
    Pinned() = default;
    ~Pinned() = default;
};

/// Gives a variable a value for the length of a scope, then its earlier value again.
template <class T>
class [[nodiscard]] ScopedValue : Pinned {
public:
    ScopedValue(T& variable, std::type_identity_t<T> value)
        : variable_(variable), earlier_(std::exchange(variable, std::move(value))) {}
    ~ScopedValue() { variable_ = std::move(earlier_); }

private:
    T& variable_;
    T earlier_;
};

/// Runs a function at the end of a scope.
template <class Function>
class [[nodiscard]] OnScopeExit : Pinned {
public:
    explicit OnScopeExit(Function function) : function_(std::move(function)) {}
    ~OnScopeExit() { function_(); }

private:
    Function function_;
};
