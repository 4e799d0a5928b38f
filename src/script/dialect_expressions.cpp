// The dialect's expressions: values, calls, operators with their priorities, constructors and
// function bodies. Arithmetic is the target's own on 64-bit integers, cut to 32 bits once a value
// is needed: + - * agree with the dialect's in the low 32 bits. Division truncates, and where an
// operand could have a side effect, or for ^, a runtime helper does the work. Operands that are
// not numbers reach the tag methods through the metatables (tags.h). Comparisons stay in the
// target's truth values until a value is needed.
#include "script/dialect_parser.h"

namespace dialect {

namespace {

struct Priority {
    int left, right;
};
constexpr Priority priorities[] = {
    {5, 5}, {5, 5}, {6, 6}, {6, 6}, {9, 8}, {4, 3}, {2, 2},
    {2, 2}, {2, 2}, {2, 2}, {2, 2}, {2, 2}, {1, 1}, {1, 1},
};
static_assert(std::size(priorities) == op_none, "a priority for every binary operator");
constexpr int unary_priority = 7;

constexpr std::string_view arithmetic_operators[] = {"+", "-", "*"};

/// The older interpreter adds a constant up to this size in one step: `a - k` is `a + -k`.
constexpr std::int32_t largest_short_constant = (1 << 25) - 1;
/// `>` and `>=` are written as the negation of `<=` and `<` (see combine()).
constexpr std::string_view comparisons[] = {"==", "~=", "<", "<=", "<=", "<"};

/// The operands' names for the helper's error texts, as one more argument, or nothing when
/// neither has one.
std::string operand_names(const Expr& a, const Expr& b) {
    if (a.description.empty() && b.description.empty()) return {};
    return ",\"" + a.description + "|" + b.description + "\"";
}

/// An operand that may be written more than once: reading it has no effect and costs nothing.
bool repeatable(const Expr& e) {
    return e.kind == Kind::number || e.kind == Kind::upvalue ||
           (e.kind == Kind::name && e.description.starts_with("local "));
}

std::string text_of(const Code& code) {
    std::string text;
    for (const auto& piece : code) text += piece.text + " ";
    return text;
}

std::string number_text(std::int32_t n) {
    return n < 0 ? "(" + std::to_string(n) + ")" : std::to_string(n);
}

/// An operand of target arithmetic: a value, or arithmetic that is still to be cut.
Code arithmetic_operand(Expr e) {
    if (e.kind == Kind::arithmetic) return enclosed("(", std::move(e.code), ")");
    return value_of(std::move(e));
}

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

} // namespace

Code Parser::expression_list(int& count, Kind& last_kind) {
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

Parser::Arguments Parser::arguments() {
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

void Parser::put_call(Code& code, Arguments args) {
    put(code, args.open, "(");
    put(code, std::move(args.list));
    put(code, args.close, ")");
}

Expr Parser::parenthesized(int at) {
    lex_.next();
    Expr inner = expression();
    Expr e;
    if (inner.kind == Kind::call) {
        // Parentheses keep every value of a call.
        e.code = std::move(inner.code);
        e.kind = Kind::call;
    } else {
        e.concatenation = inner.concatenation;
        // A numeral in parentheses is still one: `t - (1)` adds -1 as `t - 1` does.
        if (inner.kind == Kind::number) {
            e.kind = Kind::number;
            e.number = inner.number;
        }
        put(e.code, at, "(");
        put(e.code, value_of(std::move(inner)));
        put(e.code, line(), ")");
    }
    check_next(')');
    return e;
}

Expr Parser::primary() {
    const int at = line();
    Expr e;
    switch (lex_.current.kind) {
    case tok_name: e = single_variable(at); break;
    case '%': {
        lex_.next();
        check(tok_name);
        e = upvalue(lex_.current.text, at);
        lex_.next();
        break;
    }
    case '(': e = parenthesized(at); break;
    default: lex_.error("<expression> expected");
    }
    for (;;) {
        switch (lex_.current.kind) {
        case '.': {
            lex_.next();
            const int name_at = line();
            const std::string key = check_name();
            put(e.code, name_at, plain_key(key) ? "." + key : "[" + quoted(key) + "]");
            e.kind = Kind::index;
            e.description = describe("field", key);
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
            e.description.clear();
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
            e.description.clear();
            break;
        }
        case '(':
        case '{':
        case tok_string:
            put_call(e.code, arguments());
            e.kind = Kind::call;
            e.description.clear();
            break;
        default: return e;
        }
    }
}

Expr Parser::simple() {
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

Expr Parser::unary_minus(Expr operand, int at) {
    Expr e;
    if (operand.kind == Kind::number) {
        e.kind = Kind::number;
        e.number = static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(operand.number));
        put(e.code, at,
            e.number < 0 ? "(" + std::to_string(e.number) + ")" : std::to_string(e.number));
        return e;
    }
    e.kind = Kind::arithmetic;
    put(e.code, at, "-");
    put(e.code, arithmetic_operand(std::move(operand)));
    return e;
}

/// a / b truncates toward zero: the target's floor division, plus one where the signs differ and
/// something remains. A zero divisor is the target's error, which reads as the dialect's.
Expr Parser::division(Expr a, Expr b, int at) {
    Expr e;
    e.kind = Kind::arithmetic;
    const std::string x = text_of(a.code), y = text_of(b.code);
    put(e.code, at, "((");
    put(e.code, value_of(std::move(a)));
    put(e.code, 0, "//");
    if (b.kind == Kind::number && b.number > 0) {
        // Only a negative dividend with a remainder needs the step.
        put(e.code, value_of(std::move(b)));
        put(e.code, 0, ") + ((" + x + "& -(" + x + "%" + y + ")) >> 63))");
    } else {
        put(e.code, value_of(std::move(b)));
        put(e.code, 0,
            ") + (((" + x + "~" + y + ") & ((" + x + "%" + y + ") | -(" + x + "%" + y +
                ") )) >> 63))");
    }
    return e;
}

Expr Parser::combine(Binary op, Expr a, Expr b, int at) {
    Expr e;
    if (op == op_sub && b.kind == Kind::number && b.number >= -largest_short_constant &&
        b.number <= largest_short_constant) {
        b.number = -b.number;
        b.code.clear();
        put(b.code, 0, number_text(b.number));
        op = op_add;
    }
    if (op <= op_mul) {
        e.kind = Kind::arithmetic;
        put(e.code, at, "(");
        put(e.code, arithmetic_operand(std::move(a)));
        put(e.code, 0, std::string(arithmetic_operators[op]));
        put(e.code, arithmetic_operand(std::move(b)));
        put(e.code, 0, ")");
    } else if (op == op_div && repeatable(a) && repeatable(b)) {
        e = division(std::move(a), std::move(b), at);
    } else if (op <= op_pow) {
        const std::string names = operand_names(a, b);
        put(e.code, at, op == op_div ? "__xDiv(" : "__xPow(");
        put(e.code, value_of(std::move(a)));
        put(e.code, 0, ",");
        put(e.code, value_of(std::move(b)));
        put(e.code, 0, names + ")");
    } else if (op == op_concat) {
        // The target would join a chain of concatenations into one operation, which goes wrong
        // when a tag method in it makes the stack grow: each one stays an operation of its own.
        const bool chain = b.concatenation;
        e.concatenation = true;
        put(e.code, at, "(");
        put(e.code, value_of(std::move(a)));
        put(e.code, 0, chain ? "..(" : "..");
        put(e.code, value_of(std::move(b)));
        put(e.code, 0, chain ? "or nil))" : ")");
    } else if (op <= op_ge) {
        // a > b is written as not (a <= b), and a >= b as not (a < b): the same truth, and
        // an error names the operands in their order here.
        const bool negated = op == op_gt || op == op_ge;
        e.kind = Kind::truth;
        put(e.code, at, negated ? "(not (" : "(");
        put(e.code, value_of(std::move(a)));
        put(e.code, 0, std::string(comparisons[op - op_eq]));
        put(e.code, value_of(std::move(b)));
        put(e.code, 0, negated ? "))" : ")");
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

Expr Parser::subexpression(int limit) {
    Depth depth(*this);
    Expr e;
    const int at = line();
    if (lex_.current.kind == tok_not) {
        lex_.next();
        Expr operand = subexpression(unary_priority);
        e.kind = Kind::truth;
        put(e.code, at, "(not");
        put(e.code,
            operand.kind == Kind::truth ? std::move(operand.code) : value_of(std::move(operand)));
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

Code Parser::condition() {
    Expr e = expression();
    return e.kind == Kind::truth ? std::move(e.code) : value_of(std::move(e));
}

Code Parser::constructor() {
    const int at = line();
    Code code;
    put(code, at, "__xNew({");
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
    put(code, line(), "})");
    check_match('}', '{', at);
    return code;
}

Code Parser::function_body(int at, bool method) {
    Function f;
    f.parent = fn_;
    fn_ = &f;
    Code head;
    put(head, at, "function(");
    std::string params;
    if (method) {
        check_local_room(1);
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
            check_local_room(1);
            params += (params.empty() ? "" : ",") + local_name(name);
            f.locals.push_back({name});
            if (!test_next(',')) break;
        }
    }
    if (vararg) {
        check_local_room(1);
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

} // namespace dialect
