// The dialect's statements. Each keyword goes out at the line it stands on; a loop counts itself
// so that `break` outside one is refused, and `return` and `break` end their block.
#include "script/dialect_parser.h"

namespace dialect {

bool Parser::statement(Code& code) {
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

void Parser::for_statement(Code& code, int at) {
    lex_.next();
    const int name_at = line();
    const std::string first = check_name();
    const std::size_t active = fn_->locals.size();
    if (lex_.current.kind == '=') {
        numeric_for(code, at, name_at, first);
        return;
    }
    if (lex_.current.kind != ',') lex_.error("`=' or `,' expected");
    // The loop keeps the table in a local of its own, and each round takes the key after the
    // first variable as it stands: a body that changes it changes where the walk goes on.
    const std::string key = local_name(first);
    put(code, at, "do local __xT,");
    put(code, name_at, key + ",");
    check_next(',');
    const int second_at = line();
    const std::string second = check_name();
    put(code, second_at, local_name(second));
    // `in' is an ordinary name everywhere else.
    if (lex_.current.kind != tok_name || lex_.current.text != "in") lex_.error("`in' expected");
    put(code, line(), "= __xFor(");
    lex_.next();
    put(code, value_of(expression()));
    put(code, 0, ");");
    check_local_room(3);
    fn_->locals.push_back({"(table)"});
    fn_->locals.push_back({first});
    fn_->locals.push_back({second});
    put(code, line(),
        "while true do " + key + ", " + local_name(second) + " = __xNext(__xT, " + key + ") if " +
            key + " == nil then break end do");
    check_next(tok_do);
    put(code, loop_block());
    fn_->locals.resize(active);
    put(code, line(), "end end end");
    check_match(tok_end, tok_for, at);
}

void Parser::numeric_for(Code& code, int at, int name_at, const std::string& name) {
    // The loop variable is a plain local that the body may change: each round tests it, as it
    // stands, against the limit. A constant step has its test written out; any other goes
    // through __xLoop, which also refuses a variable that is no number. Once the variable leaves
    // the 32-bit range the loop would wrap for ever, and __xLoop raises that. Values that are not
    // numerals go through __xNum, which checks all three once they are known. The step is added to
    // the variable as an integer, which refuses any other value in a way that names the loop.
    const std::string var = local_name(name);
    put(code, at, "do local");
    put(code, name_at, var + ", __xL, __xS");
    put(code, line(), "=");
    lex_.next();
    Code values;
    bool numerals = true;
    const auto value = [&](Expr e) {
        numerals = numerals && e.kind == Kind::number;
        put(values, value_of(std::move(e)));
    };
    value(expression());
    put(values, line(), ",");
    check_next(',');
    value(expression());
    std::int32_t step = 1;
    bool constant = true;
    if (lex_.current.kind == ',') {
        put(values, line(), ",");
        lex_.next();
        Expr e = expression();
        constant = e.kind == Kind::number && e.number != 0;
        step = e.number;
        value(std::move(e));
    } else {
        put(values, 0, ", 1");
    }
    if (!numerals) put(code, 0, "__xNum(");
    put(code, std::move(values));
    put(code, 0, numerals ? ";" : ");");
    const std::size_t active = fn_->locals.size();
    check_local_room(3);
    fn_->locals.push_back({name});
    fn_->locals.push_back({"(limit)"});
    fn_->locals.push_back({"(step)"});
    const std::string test = !constant  ? "__xLoop(" + var + ", __xL, __xS)"
                             : step > 0 ? var + " <= __xL"
                                        : var + " >= __xL";
    put(code, line(), "while " + test + " do do");
    check_next(tok_do);
    put(code, loop_block());
    fn_->locals.resize(active);
    std::string close = "end " + var + " = (" + var + " | 0) + __xS end";
    if (constant) {
        close += std::string(" if ") + var + (step > 0 ? " > 2147483647" : " < -2147483648") +
                 " then __xLoop(" + var + ", __xL, __xS) end";
    }
    put(code, line(), close + " end");
    check_match(tok_end, tok_for, at);
}

void Parser::function_statement(Code& code, int at) {
    lex_.next();
    Expr target = single_variable(line());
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

void Parser::local_statement(Code& code, int at) {
    put(code, at, "local");
    lex_.next();
    std::vector<std::string> names;
    std::string list;
    do {
        names.push_back(check_name());
        check_local_room(names.size());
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

void Parser::expression_statement(Code& code) {
    const int start = lex_.current.kind;
    if (start != tok_name && start != '%' && start != '(') lex_.error("<statement> expected");
    Expr first = primary();
    if (first.kind == Kind::call) {
        // A call is a statement of its own: in "f() = 1" the '=' begins the next one.
        put(code, std::move(first.code));
        return;
    }
    const auto assignable = [&](const Expr& e) {
        if (e.kind != Kind::name && e.kind != Kind::index) lex_.error("syntax error");
    };
    assignable(first);
    if (lex_.current.kind != '=' && lex_.current.kind != ',') lex_.error("`=' expected");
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

} // namespace dialect
