// The translator's own parts, shared by its files: the pieces of output it collects, the
// expressions and functions it tracks, and the recursive-descent parser whose statements and
// expressions live in files of their own.
#pragma once

#include "script/dialect.h"
#include "script/dialect_lexer.h"

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace dialect {

inline constexpr int max_syntax_depth = 200;
/// Locals that one function may have active at once, the loops' own among them.
inline constexpr std::size_t max_locals = 200;

struct Piece {
    int line; ///< 0: wherever the output stands.
    std::string text;
};
using Code = std::vector<Piece>;

inline void put(Code& code, int line, std::string text) {
    code.push_back({line, std::move(text)});
}
inline void put(Code& code, Code more) {
    code.insert(code.end(), std::make_move_iterator(more.begin()),
                std::make_move_iterator(more.end()));
}

/// `inner` between two texts that stand wherever the output is.
inline Code enclosed(std::string open, Code inner, std::string close) {
    Code code;
    put(code, 0, std::move(open));
    put(code, std::move(inner));
    put(code, 0, std::move(close));
    return code;
}

/// The output as one text, each piece on the line that it came from.
std::string render(const Code& code);

inline constexpr std::string_view own_prefix = "__x";
inline constexpr std::string_view renamed_prefix = "__x_";
inline constexpr std::string_view upvalue_prefix = "__xU_";

/// A name as a local of the generated code: the target's own words are renamed.
std::string local_name(std::string_view name);
std::string quoted(std::string_view name);
std::string global_access(std::string_view name);
/// A key after '.' or ':' or before '=' in a constructor: the target's own words need brackets.
bool plain_key(std::string_view name);

enum class Kind {
    plain,   ///< A value that is not a call.
    call,    ///< A function call, which may give several values.
    truth,   ///< Target code that gives a target truth value; value_of() gives the dialect's.
    number,  ///< A numeral.
    name,    ///< A local or global variable: assignable.
    index,   ///< A[B]: assignable.
    upvalue, ///< Not assignable.
    /// Target arithmetic of + - * and the like whose result is still to be cut to 32 bits;
    /// value_of() cuts it. Until then it may also hold a boxed tag method result (see tags.h).
    arithmetic,
};

struct Expr {
    Code code;
    Kind kind = Kind::plain;
    std::int32_t number = 0;
    /// How an error names the value: "global `x'", "local `x'" or "field `x'"; an upvalue and
    /// an element that a computed key reaches have no name.
    std::string description;
    /// Whether the target's code ends in a concatenation.
    bool concatenation = false;
};

/// How an error names a variable: "global `x'". The dialect's texts keep 40 characters of it.
inline std::string describe(std::string_view what, std::string_view name) {
    constexpr std::size_t name_length = 40;
    return std::string(what) + " `" + std::string(name.substr(0, name_length)) + "'";
}

/// The dialect's value of an expression: 1 or nil in place of a truth value, and arithmetic cut
/// to 32 bits.
Code value_of(Expr e);

struct Local {
    std::string name;
};

struct Function {
    Function* parent = nullptr;
    std::vector<Local> locals; ///< Active ones, innermost last.
    std::vector<std::string> upvalues;
    Code upvalue_sources; ///< The parent's expressions for them, comma-separated.
    int loops = 0;        ///< Loops around the statement being read.
};

enum Binary {
    op_add,
    op_sub,
    op_mul,
    op_div,
    op_pow,
    op_concat,
    op_eq,
    op_ne,
    op_lt,
    op_le,
    op_gt,
    op_ge,
    op_and,
    op_or,
    op_none
};

class Parser {
public:
    Parser(std::string_view source, std::string_view source_name) : lex_(source, source_name) {}

    Code chunk();

private:
    struct Depth {
        explicit Depth(Parser& p) : parser(p) {
            if (++parser.depth_ > max_syntax_depth)
                parser.lex_.error("chunk has too many syntax levels");
        }
        ~Depth() { --parser.depth_; }
        Parser& parser;
    };

    int line() const { return lex_.current.line; }

    void check(int kind);
    void check_next(int kind);
    bool test_next(int kind);
    void check_match(int what, int who, int where);
    std::string check_name();
    /// Emits `text` at the current token's line and moves on.
    void keyword(Code& code, std::string text);
    static bool block_follows(int kind);
    Code block();
    Code loop_block();

    // Names
    /// Refuses a function that would have more than max_locals with `count` more.
    void check_local_room(std::size_t count);
    bool is_local(const Function& f, std::string_view name) const;
    /// The name at the current token, which it reads.
    Expr single_variable(int at);
    Expr upvalue(const std::string& name, int at);

    // Expressions
    struct Arguments {
        Code list; ///< The values, comma-separated, without brackets.
        bool empty = true;
        int open = 0, close = 0;
    };

    Code expression_list(int& count, Kind& last_kind);
    Arguments arguments();
    void put_call(Code& code, Arguments args);
    /// After '(': the expression and its ')'.
    Expr parenthesized(int at);
    Expr primary();
    Expr simple();
    Expr unary_minus(Expr operand, int at);
    /// a / b of two operands that may be written more than once.
    Expr division(Expr a, Expr b, int at);
    Expr combine(Binary op, Expr a, Expr b, int at);
    Expr subexpression(int limit);
    Expr expression() { return subexpression(0); }
    /// A condition: a truth value may stay in the target's form.
    Code condition();
    Code constructor();
    /// After `function`: parameters, body and `end`. Values named with '%' are copied when the
    /// closure is made, by a wrapper that takes them as arguments.
    Code function_body(int at, bool method);

    // Statements
    /// Returns whether the statement must be the last of its block.
    bool statement(Code& code);
    void for_statement(Code& code, int at);
    void numeric_for(Code& code, int at, int name_at, const std::string& name);
    void function_statement(Code& code, int at);
    void local_statement(Code& code, int at);
    void expression_statement(Code& code);

    Lexer lex_;
    Function* fn_ = nullptr;
    int depth_ = 0;
};

} // namespace dialect
