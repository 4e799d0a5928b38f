// A recursive-descent parser of the dialect that writes target source as it goes. Every piece of
// output carries the source line that it came from, and lines are padded so that each statement
// stays on its own line number.
#include "script/dialect.h"
#include "script/dialect_lexer.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int max_syntax_depth = 200;

struct Piece {
    int line; ///< 0: wherever the output stands.
    std::string text;
};
using Code = std::vector<Piece>;

void put(Code& code, int line, std::string text) {
    code.push_back({line, std::move(text)});
}
void put(Code& code, Code more) {
    code.insert(code.end(), std::make_move_iterator(more.begin()),
                std::make_move_iterator(more.end()));
}

std::string render(const Code& code) {
    std::string out;
    int line = 1;
    for (const auto& piece : code) {
        if (piece.line > line) {
            out.append(static_cast<std::size_t>(piece.line - line), '\n');
            line = piece.line;
        } else if (!out.empty() && out.back() != '\n' && out.back() != '(') {
            out += ' ';
        }
        out += piece.text;
        line += static_cast<int>(std::count(piece.text.begin(), piece.text.end(), '\n'));
    }
    return out;
}

// Names that the target reserves but the dialect leaves free.
constexpr std::string_view target_only_words[] = {"true", "false", "goto", "_ENV"};
constexpr std::string_view own_prefix = "__x";
constexpr std::string_view renamed_prefix = "__x_";
constexpr std::string_view upvalue_prefix = "__xU_";

bool is_reserved(std::string_view name) {
    return name.starts_with(own_prefix) ||
           std::find(std::begin(target_only_words), std::end(target_only_words), name) !=
               std::end(target_only_words);
}

std::string local_name(std::string_view name) {
    return is_reserved(name) ? std::string(renamed_prefix) + std::string(name) : std::string(name);
}

std::string quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

std::string global_access(std::string_view name) {
    return is_reserved(name) ? "_ENV[" + quoted(name) + "]" : std::string(name);
}

/// A key after '.' or ':' or before '=' in a constructor: the target's own words need brackets.
bool plain_key(std::string_view name) {
    return std::find(std::begin(target_only_words), std::begin(target_only_words) + 3, name) ==
           std::begin(target_only_words) + 3;
}

enum class Kind {
    plain,   ///< A value that is not a call.
    call,    ///< A function call, which may give several values.
    truth,   ///< Target code that gives a target truth value; `value` has the dialect's form.
    number,  ///< A numeral.
    name,    ///< A local or global variable: assignable.
    index,   ///< A[B]: assignable.
    upvalue, ///< Not assignable.
};

struct Expr {
    Code code;
    Kind kind = Kind::plain;
    std::int32_t number = 0;
};

/// The dialect's value of an expression: 1 or nil in place of a truth value.
Code value_of(Expr e) {
    if (e.kind != Kind::truth) return std::move(e.code);
    Code code;
    put(code, 0, "(");
    put(code, std::move(e.code));
    put(code, 0, "and 1 or nil)");
    return code;
}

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

struct Priority {
    int left, right;
};
constexpr Priority priorities[] = {
    {5, 5}, {5, 5}, {6, 6}, {6, 6}, {9, 8}, {4, 3}, {2, 2},
    {2, 2}, {2, 2}, {2, 2}, {2, 2}, {2, 2}, {1, 1}, {1, 1},
};
constexpr int unary_priority = 7;

constexpr std::string_view arithmetic_helpers[] = {"__xAdd", "__xSub", "__xMul", "__xDiv",
                                                   "__xPow"};
constexpr std::string_view comparisons[] = {"==", "~=", "<", "<=", ">", ">="};

Binary binary_of(int kind) {
    switch (kind) {
    case '+': return op_add;
    case '-': return op_sub;
    case '*': return op_mul;
    case '/': return op_div;
    case '^': return op_pow;
    case tok_concat: return op_concat;
    case tok_eq: return op_eq;
    case tok_ne: return op_ne;
    case '<': return op_lt;
    case tok_le: return op_le;
    case '>': return op_gt;
    case tok_ge: return op_ge;
    case tok_and: return op_and;
    case tok_or: return op_or;
    default: return op_none;
    }
}

class Parser {
public:
    Parser(std::string_view source, std::string_view source_name) : lex_(source, source_name) {}

    Code chunk() {
        Function main;
        fn_ = &main;
        lex_.next();
        Code code;
        put(code, 0, "local __xH = ...; local ");
        std::string names, values;
        for (std::size_t i = 0; i < std::size(chunk_helper_names); ++i) {
            names += (i ? ", " : "") + std::string(chunk_helper_names[i]);
            values += (i ? ", " : "") + std::string("__xH[") + std::to_string(i + 1) + "]";
        }
        put(code, 0, names + " = " + values + ";");
        put(code, block());
        if (lex_.current.kind != tok_eof) lex_.error("`<eof>' expected");
        return code;
    }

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

    void check(int kind) {
        if (lex_.current.kind != kind) lex_.error("`" + Lexer::spelling(kind) + "' expected");
    }
    void check_next(int kind) {
        check(kind);
        lex_.next();
    }
    bool test_next(int kind) {
        if (lex_.current.kind != kind) return false;
        lex_.next();
        return true;
    }
    void check_match(int what, int who, int where) {
        if (lex_.current.kind == what) {
            lex_.next();
            return;
        }
        if (where == line()) lex_.error("`" + Lexer::spelling(what) + "' expected");
        lex_.error("`" + Lexer::spelling(what) + "' expected (to close `" + Lexer::spelling(who) +
                   "' at line " + std::to_string(where) + ")");
    }
    std::string check_name() {
        check(tok_name);
        std::string name = lex_.current.text;
        lex_.next();
        return name;
    }

    /// Emits `token` at the current token's line and moves on.
    void keyword(Code& code, std::string text) {
        put(code, line(), std::move(text));
        lex_.next();
    }

    static bool block_follows(int kind) {
        return kind == tok_else || kind == tok_elseif || kind == tok_end || kind == tok_until ||
               kind == tok_eof;
    }

    Code block() {
        const std::size_t active = fn_->locals.size();
        Code code;
        bool last = false;
        while (!last && !block_follows(lex_.current.kind)) {
            last = statement(code);
            test_next(';');
        }
        fn_->locals.resize(active);
        return code;
    }

    Code loop_block() {
        ++fn_->loops;
        Code code = block();
        --fn_->loops;
        return code;
    }

    // ---- Names

    bool is_local(const Function& f, std::string_view name) const {
        return std::any_of(f.locals.begin(), f.locals.end(),
                           [&](const Local& l) { return l.name == name; });
    }

    Expr single_variable(const std::string& name, int at) {
        Expr e;
        e.kind = Kind::name;
        if (is_local(*fn_, name)) {
            put(e.code, at, local_name(name));
            return e;
        }
        for (const Function* f = fn_->parent; f; f = f->parent)
            if (is_local(*f, name)) lex_.error("cannot access a variable in outer scope");
        put(e.code, at, global_access(name));
        return e;
    }

    Expr upvalue(const std::string& name, int at) {
        Function* parent = fn_->parent;
        if (!parent) lex_.error("cannot access upvalue in main");
        Expr e;
        e.kind = Kind::upvalue;
        put(e.code, at, std::string(upvalue_prefix) + name);
        if (std::find(fn_->upvalues.begin(), fn_->upvalues.end(), name) != fn_->upvalues.end())
            return e;
        std::string source;
        if (is_local(*parent, name)) {
            source = local_name(name);
        } else {
            for (const Function* f = parent->parent; f; f = f->parent)
                if (is_local(*f, name))
                    lex_.error("upvalue must be global or local to immediately outer function");
            source = global_access(name);
        }
        if (!fn_->upvalues.empty()) put(fn_->upvalue_sources, 0, ",");
        put(fn_->upvalue_sources, 0, source);
        fn_->upvalues.push_back(name);
        return e;
    }

    // ---- Expressions

    Code expression_list(int& count, Kind& last_kind) {
        Code code;
        count = 0;
        for (;;) {
            Expr e = expression();
            last_kind = e.kind;
            put(code, value_of(std::move(e)));
            ++count;
            if (lex_.current.kind != ',') break;
            put(code, line(), ",");
            lex_.next();
        }
        return code;
    }

    struct Arguments {
        Code list; ///< The values, comma-separated, without brackets.
        bool empty = true;
        int open = 0, close = 0;
    };

    Arguments arguments() {
        Arguments args;
        args.open = args.close = line();
        switch (lex_.current.kind) {
        case '(': {
            lex_.next();
            if (lex_.current.kind != ')') {
                int count;
                Kind last;
                args.list = expression_list(count, last);
                args.empty = false;
            }
            args.close = line();
            check_match(')', '(', args.open);
            break;
        }
        case '{':
            args.list = constructor();
            args.empty = false;
            break;
        case tok_string:
            put(args.list, args.open, lex_.current.text);
            args.empty = false;
            lex_.next();
            break;
        default: lex_.error("function arguments expected");
        }
        return args;
    }

    void put_call(Code& code, Arguments args) {
        put(code, args.open, "(");
        put(code, std::move(args.list));
        put(code, args.close, ")");
    }

    Expr primary() {
        const int at = line();
        Expr e;
        switch (lex_.current.kind) {
        case tok_name: e = single_variable(check_name(), at); break;
        case '%': {
            lex_.next();
            e = upvalue(check_name(), at);
            break;
        }
        case '(': {
            lex_.next();
            Expr inner = expression();
            put(e.code, at, "(");
            put(e.code, value_of(std::move(inner)));
            put(e.code, line(), ")");
            check_match(')', '(', at);
            e.kind = Kind::plain;
            break;
        }
        default: lex_.error("unexpected symbol");
        }
        for (;;) {
            switch (lex_.current.kind) {
            case '.': {
                lex_.next();
                const int name_at = line();
                const std::string key = check_name();
                put(e.code, name_at, plain_key(key) ? "." + key : "[" + quoted(key) + "]");
                e.kind = Kind::index;
                break;
            }
            case '[': {
                const int open = line();
                lex_.next();
                put(e.code, open, "[");
                put(e.code, value_of(expression()));
                put(e.code, line(), "]");
                check_next(']');
                e.kind = Kind::index;
                break;
            }
            case ':': {
                lex_.next();
                const int name_at = line();
                const std::string key = check_name();
                if (plain_key(key)) {
                    put(e.code, name_at, ":" + key);
                    put_call(e.code, arguments());
                } else {
                    // The target's own words cannot follow ':'; a helper makes the call.
                    Code call;
                    put(call, name_at, "__xSelf(");
                    put(call, std::move(e.code));
                    put(call, 0, "," + quoted(key));
                    Arguments args = arguments();
                    if (!args.empty) {
                        put(call, 0, ",");
                        put(call, std::move(args.list));
                    }
                    put(call, args.close, ")");
                    e.code = std::move(call);
                }
                e.kind = Kind::call;
                break;
            }
            case '(':
            case '{':
            case tok_string:
                put_call(e.code, arguments());
                e.kind = Kind::call;
                break;
            default: return e;
            }
        }
    }

    Expr simple() {
        const int at = line();
        Expr e;
        switch (lex_.current.kind) {
        case tok_number: {
            e.kind = Kind::number;
            e.number = lex_.current.number;
            put(e.code, at,
                e.number < 0 ? "(" + std::to_string(e.number) + ")" : std::to_string(e.number));
            lex_.next();
            return e;
        }
        case tok_string:
            put(e.code, at, lex_.current.text);
            lex_.next();
            return e;
        case tok_nil:
            put(e.code, at, "nil");
            lex_.next();
            return e;
        case '{': e.code = constructor(); return e;
        case tok_function:
            lex_.next();
            e.code = function_body(at, false);
            return e;
        default: return primary();
        }
    }

    Expr unary_minus(Expr operand, int at) {
        Expr e;
        if (operand.kind == Kind::number) {
            e.kind = Kind::number;
            e.number = static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(operand.number));
            put(e.code, at,
                e.number < 0 ? "(" + std::to_string(e.number) + ")" : std::to_string(e.number));
            return e;
        }
        put(e.code, at, "__xUnm(");
        put(e.code, value_of(std::move(operand)));
        put(e.code, 0, ")");
        return e;
    }

    Expr combine(Binary op, Expr a, Expr b, int at) {
        Expr e;
        if (op <= op_pow) {
            put(e.code, at, std::string(arithmetic_helpers[op]) + "(");
            put(e.code, value_of(std::move(a)));
            put(e.code, 0, ",");
            put(e.code, value_of(std::move(b)));
            put(e.code, 0, ")");
        } else if (op == op_concat) {
            put(e.code, at, "(");
            put(e.code, value_of(std::move(a)));
            put(e.code, 0, "..");
            put(e.code, value_of(std::move(b)));
            put(e.code, 0, ")");
        } else if (op <= op_ge) {
            e.kind = Kind::truth;
            put(e.code, at, "(");
            put(e.code, value_of(std::move(a)));
            put(e.code, 0, std::string(comparisons[op - op_eq]));
            put(e.code, value_of(std::move(b)));
            put(e.code, 0, ")");
        } else {
            // Truth values combine as they are; anything else keeps the dialect's values.
            const bool both_truth = a.kind == Kind::truth && b.kind == Kind::truth;
            e.kind = both_truth ? Kind::truth : Kind::plain;
            put(e.code, at, "(");
            put(e.code, both_truth ? std::move(a.code) : value_of(std::move(a)));
            put(e.code, 0, op == op_and ? "and" : "or");
            put(e.code, both_truth ? std::move(b.code) : value_of(std::move(b)));
            put(e.code, 0, ")");
        }
        return e;
    }

    Expr subexpression(int limit) {
        Depth depth(*this);
        Expr e;
        const int at = line();
        if (lex_.current.kind == tok_not) {
            lex_.next();
            Expr operand = subexpression(unary_priority);
            e.kind = Kind::truth;
            put(e.code, at, "(not");
            put(e.code, std::move(operand.code));
            put(e.code, 0, ")");
        } else if (lex_.current.kind == '-') {
            lex_.next();
            e = unary_minus(subexpression(unary_priority), at);
        } else {
            e = simple();
        }
        for (Binary op = binary_of(lex_.current.kind); op != op_none && priorities[op].left > limit;
             op = binary_of(lex_.current.kind)) {
            const int op_at = line();
            lex_.next();
            Expr b = subexpression(priorities[op].right);
            e = combine(op, std::move(e), std::move(b), op_at);
        }
        return e;
    }

    Expr expression() { return subexpression(0); }

    /// A condition: a truth value may stay in the target's form.
    Code condition() {
        Expr e = expression();
        return std::move(e.code);
    }

    Code constructor() {
        const int at = line();
        Code code;
        put(code, at, "{");
        check_next('{');
        int parts = 0;
        // The target takes a separator only after a field: "{;}" and "{1, ;x = 2}" lose theirs.
        bool after_field = false;
        for (;;) {
            if (lex_.current.kind == '}') break;
            if (lex_.current.kind == ';') {
                if (++parts > 1) lex_.error("`}' expected");
                if (after_field) put(code, line(), ";");
                after_field = false;
                lex_.next();
                continue;
            }
            after_field = true;
            if (lex_.current.kind == '[') {
                put(code, line(), "[");
                lex_.next();
                put(code, value_of(expression()));
                put(code, line(), "]");
                check_next(']');
                put(code, line(), "=");
                check_next('=');
                put(code, value_of(expression()));
            } else if (lex_.current.kind == tok_name && lex_.peek().kind == '=') {
                const int key_at = line();
                const std::string key = check_name();
                put(code, key_at, plain_key(key) ? key : "[" + quoted(key) + "]");
                put(code, line(), "=");
                lex_.next();
                put(code, value_of(expression()));
            } else {
                Expr item = expression();
                // A call in a constructor gives one value.
                const bool call = item.kind == Kind::call;
                if (call) put(code, 0, "(");
                put(code, value_of(std::move(item)));
                if (call) put(code, 0, ")");
            }
            if (lex_.current.kind == ',') {
                put(code, line(), ",");
                after_field = false;
                lex_.next();
            } else if (lex_.current.kind != ';') {
                break;
            }
        }
        put(code, line(), "}");
        check_match('}', '{', at);
        return code;
    }

    /// After `function`: parameters, body and `end`. Values named with '%' are copied when the
    /// closure is made, by a wrapper that takes them as arguments.
    Code function_body(int at, bool method) {
        Function f;
        f.parent = fn_;
        fn_ = &f;
        Code head;
        put(head, at, "function(");
        std::string params;
        if (method) {
            f.locals.push_back({"self"});
            params = "self";
        }
        check_next('(');
        bool vararg = false;
        if (lex_.current.kind != ')') {
            for (;;) {
                if (lex_.current.kind == tok_dots) {
                    lex_.next();
                    vararg = true;
                    break;
                }
                const std::string name = check_name();
                params += (params.empty() ? "" : ",") + local_name(name);
                f.locals.push_back({name});
                if (!test_next(',')) break;
            }
        }
        if (vararg) {
            params += params.empty() ? "..." : ",...";
            f.locals.push_back({"arg"});
        }
        const int close_at = line();
        check_next(')');
        put(head, close_at, params + ")");
        if (vararg) put(head, 0, "local arg = __xArg(...);");
        put(head, block());
        put(head, line(), "end");
        check_match(tok_end, tok_function, at);
        fn_ = f.parent;
        if (f.upvalues.empty()) return head;
        Code wrapped;
        std::string names;
        for (const auto& u : f.upvalues)
            names += (names.empty() ? "" : ",") + std::string(upvalue_prefix) + u;
        put(wrapped, at, "(function(" + names + ") return");
        put(wrapped, std::move(head));
        put(wrapped, 0, "end)(");
        put(wrapped, std::move(f.upvalue_sources));
        put(wrapped, 0, ")");
        return wrapped;
    }

    // ---- Statements

    /// Returns whether the statement must be the last of its block.
    bool statement(Code& code) {
        Depth depth(*this);
        const int at = line();
        switch (lex_.current.kind) {
        case tok_if: {
            keyword(code, "if");
            put(code, condition());
            put(code, line(), "then");
            check_next(tok_then);
            put(code, block());
            while (lex_.current.kind == tok_elseif) {
                keyword(code, "elseif");
                put(code, condition());
                put(code, line(), "then");
                check_next(tok_then);
                put(code, block());
            }
            if (lex_.current.kind == tok_else) {
                keyword(code, "else");
                put(code, block());
            }
            put(code, line(), "end");
            check_match(tok_end, tok_if, at);
            return false;
        }
        case tok_while: {
            keyword(code, "while");
            put(code, condition());
            put(code, line(), "do");
            check_next(tok_do);
            put(code, loop_block());
            put(code, line(), "end");
            check_match(tok_end, tok_while, at);
            return false;
        }
        case tok_do: {
            keyword(code, "do");
            put(code, block());
            put(code, line(), "end");
            check_match(tok_end, tok_do, at);
            return false;
        }
        case tok_repeat: {
            // The condition must not see the body's locals.
            keyword(code, "repeat do");
            put(code, loop_block());
            put(code, line(), "end until");
            check_match(tok_until, tok_repeat, at);
            put(code, condition());
            return false;
        }
        case tok_for: for_statement(code, at); return false;
        case tok_function: function_statement(code, at); return false;
        case tok_local: local_statement(code, at); return false;
        case tok_return: {
            keyword(code, "return");
            if (!block_follows(lex_.current.kind) && lex_.current.kind != ';') {
                int count;
                Kind last;
                Code values = expression_list(count, last);
                if (count == 1 && last == Kind::call) {
                    // No tail calls: every call keeps its level, as the dialect's debugging sees
                    // it.
                    put(code, 0, "__xRet(");
                    put(code, std::move(values));
                    put(code, 0, ")");
                } else {
                    put(code, std::move(values));
                }
            }
            return true;
        }
        case tok_break:
            if (fn_->loops == 0) lex_.error("no loop to break");
            keyword(code, "break");
            return true;
        default: expression_statement(code); return false;
        }
    }

    void for_statement(Code& code, int at) {
        keyword(code, "for");
        const int name_at = line();
        const std::string first = check_name();
        const std::size_t active = fn_->locals.size();
        if (lex_.current.kind == '=') {
            put(code, name_at, local_name(first));
            put(code, line(), "=");
            lex_.next();
            const auto bound = [&] {
                Expr e = expression();
                if (e.kind == Kind::number) return std::move(e.code);
                Code c;
                put(c, 0, "__xNum(");
                put(c, value_of(std::move(e)));
                put(c, 0, ")");
                return c;
            };
            put(code, bound());
            put(code, line(), ",");
            check_next(',');
            put(code, bound());
            if (lex_.current.kind == ',') {
                put(code, line(), ",");
                lex_.next();
                put(code, bound());
            }
            fn_->locals.push_back({first});
        } else {
            put(code, name_at, local_name(first) + ",");
            check_next(',');
            const int second_at = line();
            const std::string second = check_name();
            put(code, second_at, local_name(second));
            put(code, line(), "in __xFor(");
            check_next(tok_in);
            put(code, value_of(expression()));
            put(code, 0, ")");
            fn_->locals.push_back({first});
            fn_->locals.push_back({second});
        }
        put(code, line(), "do");
        check_next(tok_do);
        put(code, loop_block());
        fn_->locals.resize(active);
        put(code, line(), "end");
        check_match(tok_end, tok_for, at);
    }

    void function_statement(Code& code, int at) {
        lex_.next();
        const int name_at = line();
        Expr target = single_variable(check_name(), name_at);
        bool method = false;
        while (lex_.current.kind == '.' || lex_.current.kind == ':') {
            method = lex_.current.kind == ':';
            lex_.next();
            const int key_at = line();
            const std::string key = check_name();
            put(target.code, key_at, plain_key(key) ? "." + key : "[" + quoted(key) + "]");
            if (method) break;
        }
        put(code, std::move(target.code));
        put(code, 0, "=");
        put(code, function_body(at, method));
    }

    void local_statement(Code& code, int at) {
        put(code, at, "local");
        lex_.next();
        std::vector<std::string> names;
        std::string list;
        do {
            names.push_back(check_name());
            list += (list.empty() ? "" : ",") + local_name(names.back());
        } while (test_next(','));
        put(code, 0, list);
        if (lex_.current.kind == '=') {
            put(code, line(), "=");
            lex_.next();
            int count;
            Kind last;
            put(code, expression_list(count, last));
        }
        for (auto& n : names) fn_->locals.push_back({std::move(n)});
    }

    void expression_statement(Code& code) {
        Expr first = primary();
        if (lex_.current.kind != '=' && lex_.current.kind != ',') {
            if (first.kind != Kind::call) lex_.error("syntax error");
            put(code, std::move(first.code));
            return;
        }
        const auto assignable = [&](const Expr& e) {
            if (e.kind != Kind::name && e.kind != Kind::index) lex_.error("syntax error");
        };
        assignable(first);
        put(code, std::move(first.code));
        while (lex_.current.kind == ',') {
            put(code, line(), ",");
            lex_.next();
            Expr next = primary();
            assignable(next);
            put(code, std::move(next.code));
        }
        put(code, line(), "=");
        check_next('=');
        int count;
        Kind last;
        put(code, expression_list(count, last));
    }

    Lexer lex_;
    Function* fn_ = nullptr;
    int depth_ = 0;
};

} // namespace

TranslatedChunk translate_chunk(std::string_view source, std::string_view source_name) {
    TranslatedChunk result;
    try {
        Parser parser(source, source_name);
        result.code = render(parser.chunk());
    } catch (const DialectError& e) {
        result.code.clear();
        result.error = e.what();
    }
    return result;
}

std::string_view dialect_name(std::string_view generated) {
    if (generated.starts_with(upvalue_prefix)) return generated.substr(upvalue_prefix.size());
    if (generated.starts_with(renamed_prefix)) return generated.substr(renamed_prefix.size());
    if (generated.starts_with(own_prefix)) return {};
    return generated;
}
