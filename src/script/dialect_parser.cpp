// A recursive-descent parser of the dialect that writes target source as it goes. Every piece of
// output carries the source line that it came from, and lines are padded so that each statement
// stays on its own line number. Expressions and statements have files of their own.
#include "script/dialect_parser.h"

#include <algorithm>

namespace dialect {

namespace {

// Names that the target reserves but the dialect leaves free. The first ones are keywords.
constexpr std::string_view target_only_words[] = {"true", "false", "goto", "in", "_ENV"};
// Only this many entries from the front are searched by plain_key(), so a new keyword goes before
// "_ENV" and raises the number. _ENV itself is an ordinary identifier to the target and may follow
// a dot.
constexpr std::size_t target_keywords = 4;

bool is_reserved(std::string_view name) {
    return name.starts_with(own_prefix) ||
           std::find(std::begin(target_only_words), std::end(target_only_words), name) !=
               std::end(target_only_words);
}

} // namespace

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

// The result is an identifier that dialect_name() can turn back: true becomes __x_true, and a
// script's own __xT becomes __x___xT, apart from the generated __xT.
std::string local_name(std::string_view name) {
    return is_reserved(name) ? std::string(renamed_prefix) + std::string(name) : std::string(name);
}

std::string quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

// A global has to keep its real name as the key, so a reserved one is reached by string instead of
// being renamed: true becomes _ENV["true"].
std::string global_access(std::string_view name) {
    return is_reserved(name) ? "_ENV[" + quoted(name) + "]" : std::string(name);
}

bool plain_key(std::string_view name) {
    const auto keywords_end = std::begin(target_only_words) + target_keywords;
    return std::find(std::begin(target_only_words), keywords_end, name) == keywords_end;
}

Code value_of(Expr e) {
    // For example, 2147483648 passes the mask unchanged, the exclusive or makes it 0 and the
    // subtraction gives -2147483648. A -1 becomes 4294967295, then 2147483647, then -1 again.
    if (e.kind == Kind::arithmetic) {
        // The low 32 bits, sign-extended. A boxed tag method result takes the three steps as one
        // and comes out as it went in.
        return enclosed("((((", std::move(e.code), ") & 4294967295) ~ 2147483648) - 2147483648)");
    }
    if (e.kind != Kind::truth) return std::move(e.code);
    Code code;
    put(code, 0, "(");
    put(code, std::move(e.code));
    put(code, 0, "and 1 or nil)");
    return code;
}

Code Parser::chunk() {
    Function main;
    // fn_ points at this stack object, so it holds only while chunk() runs. Main has no parent,
    // which is how upvalue() recognises it.
    fn_ = &main;
    lex_.next();
    Code code;
    put(code, 0, "local __xH = ...; local ");
    std::string names, values;
    for (std::size_t i = 0; i < std::size(chunk_helper_names); ++i) {
        names += (i ? ", " : "") + std::string(chunk_helper_names[i]);
        values += (i ? ", " : "") + std::string("__xH[") + std::to_string(i + 1) + "]";
    }
    // The script's own code is a function of its own, which reaches the helpers as upvalues:
    // all of the target's local slots are left to the script.
    put(code, 0, names + " = " + values + "; return function(...)");
    put(code, block());
    // block() also stops at a stray end, else, elseif or until, and such a token is refused here.
    if (lex_.current.kind != tok_eof) lex_.error("<eof> expected");
    put(code, 0, "end");
    return code;
}

void Parser::check(int kind) {
    if (lex_.current.kind == kind) return;
    if (kind == tok_name) lex_.error("<name> expected");
    lex_.error("`" + Lexer::spelling(kind) + "' expected");
}
void Parser::check_next(int kind) {
    check(kind);
    lex_.next();
}
bool Parser::test_next(int kind) {
    if (lex_.current.kind != kind) return false;
    lex_.next();
    return true;
}
void Parser::check_match(int what, int who, int where) {
    if (lex_.current.kind == what) {
        lex_.next();
        return;
    }
    if (where == line()) lex_.error("`" + Lexer::spelling(what) + "' expected");
    lex_.error("`" + Lexer::spelling(what) + "' expected (to close `" + Lexer::spelling(who) +
               "' at line " + std::to_string(where) + ")");
}
std::string Parser::check_name() {
    check(tok_name);
    std::string name = lex_.current.text;
    lex_.next();
    return name;
}

void Parser::keyword(Code& code, std::string text) {
    put(code, line(), std::move(text));
    lex_.next();
}

bool Parser::block_follows(int kind) {
    return kind == tok_else || kind == tok_elseif || kind == tok_end || kind == tok_until ||
           kind == tok_eof;
}

// Stops after a statement that must be last, or at a token that closes a block, which is left for
// the caller to check. The block's locals are dropped at the end, so later names resolve as they
// did before it.
Code Parser::block() {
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

Code Parser::loop_block() {
    ++fn_->loops;
    Code code = block();
    --fn_->loops;
    return code;
}

// The count takes in names that were read but are not active yet. With 199 active locals, a count
// of 1 passes and a count of 2 is refused.
void Parser::check_local_room(std::size_t count) {
    if (fn_->locals.size() + count > max_locals)
        lex_.error("too many local variables (limit=" + std::to_string(max_locals) + ")");
}

bool Parser::is_local(const Function& f, std::string_view name) const {
    return std::any_of(f.locals.begin(), f.locals.end(),
                       [&](const Local& l) { return l.name == name; });
}

Expr Parser::single_variable(int at) {
    check(tok_name);
    const std::string name = lex_.current.text;
    Expr e;
    e.kind = Kind::name;
    if (is_local(*fn_, name)) {
        put(e.code, at, local_name(name));
        e.description = describe("local", name);
    } else {
        // Written out as a plain name, it would bind to the outer function's local in the target,
        // so it is refused instead of being taken for a global.
        for (const Function* f = fn_->parent; f; f = f->parent)
            if (is_local(*f, name)) lex_.error("cannot access a variable in outer scope");
        put(e.code, at, global_access(name));
        e.description = describe("global", name);
    }
    lex_.next();
    return e;
}

// The first use of a name records where the parent finds its value; later uses only repeat the
// generated name. The lexer is not moved on here, unlike in single_variable().
Expr Parser::upvalue(const std::string& name, int at) {
    Function* parent = fn_->parent;
    constexpr std::string_view outer_scope_only =
        "upvalue must be global or local to immediately outer scope";
    if (is_local(*fn_, name)) lex_.error(outer_scope_only);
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
            if (is_local(*f, name)) lex_.error(outer_scope_only);
        source = global_access(name);
    }
    // The comma is decided before the name is added below. Both lists grow together, so each
    // source stands at the position of its upvalue.
    if (!fn_->upvalues.empty()) put(fn_->upvalue_sources, 0, ",");
    put(fn_->upvalue_sources, 0, source);
    fn_->upvalues.push_back(name);
    return e;
}

} // namespace dialect

TranslatedChunk translate_chunk(std::string_view source, std::string_view source_name) {
    TranslatedChunk result;
    // The first DialectError ends the translation and becomes the result's error text; other
    // exceptions pass through to the caller.
    try {
        dialect::Parser parser(source, source_name);
        result.code = dialect::render(parser.chunk());
    } catch (const DialectError& e) {
        result.code.clear();
        result.error = e.what();
    }
    return result;
}

// Undoes local_name() and the naming in upvalue(). The general prefix is tested last because the
// other two begin with it; a name that has only that one is the translator's own and gives an
// empty result. The view points into the argument's characters.
std::string_view dialect_name(std::string_view generated) {
    using dialect::own_prefix, dialect::renamed_prefix, dialect::upvalue_prefix;
    if (generated.starts_with(upvalue_prefix)) return generated.substr(upvalue_prefix.size());
    if (generated.starts_with(renamed_prefix)) return generated.substr(renamed_prefix.size());
    if (generated.starts_with(own_prefix)) return {};
    return generated;
}
