// Runs after marked.js in the engine's context. marked itself stays as it
// is; this only watches it, evens out its one random choice, and converts a
// stretch of the text again with marked's own lexer and parser.
//
// - Math.random starts over from the same seed at every conversion: marked
//   writes each character of an email autolink as a random kind of
//   character reference, and the same text should give the same page.
// - Where each top-level piece of the output starts, in the HTML and as a
//   line of the source: the lexer's top-level loop tries the newline rule
//   first at every step, so that rule sees where each step begins; the
//   parser's top-level tok() calls each give one piece of the output.
// - Per lexer step: its first line, where its HTML starts, its first
//   piece, the random numbers drawn before it, and whether it defined a
//   link. With the link definitions of the whole text this is what
//   converting a stretch again needs (quick()).
//
// The completion value is what the engine calls: begin() before marked
// runs, steps() after it (pairs of HTML offset and source line, in order),
// table() after that (the steps; it also keeps the link definitions), and
// quick() for a stretch.
(function () {
    'use strict';
    var Seed = 0x2545F491;
    var Step = 0x6D2B79F5;
    var seed = 0;
    var drawn = 0;
    Math.random = function () {
        ++drawn;
        seed = (seed + Step) | 0;
        var t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
        t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
    function reseed(before) {
        seed = (Seed + Math.imul(before, Step)) | 0;
        drawn = before;
    }

    var lexDepth = 0;
    var lexer = null;
    var source = null;
    var scanned = 0;
    var line = 0;
    // Per top-level lexer step: tokens before it, its first line, whether
    // it defined a link.
    var starts = [];

    var parseDepth = 0;
    var tokenCount = 0;
    var html = 0;
    var next = 0;
    // Per top-level piece: HTML offset, source line, token index, random
    // numbers drawn before it.
    var steps = [];

    // Link definitions of the last whole conversion, or of the JSON text
    // quick() was given last.
    var links = null;
    var linksText = null;
    // While quick() lexes: where a step may meet the old ones, as lines.
    var quickRun = null;
    var Meet = {};
    var Fail = {};

    var token = marked.Lexer.prototype.token;
    marked.Lexer.prototype.token = function () {
        if (lexDepth === 0)
            lexer = this;
        ++lexDepth;
        try {
            return token.apply(this, arguments);
        } finally {
            --lexDepth;
        }
    };

    var newline = marked.Lexer.rules.newline;
    newline.exec = function (rest) {
        if (lexDepth === 1) {
            if (source === null)
                source = rest;
            var offset = source.length - rest.length;
            for (var at = source.indexOf('\n', scanned); at >= 0 && at < offset;
                 at = source.indexOf('\n', at + 1))
                ++line;
            scanned = offset;
            // Steps begin on a line of their own; the stretches quick()
            // converts are cut between lines.
            if (offset > 0 && source.charAt(offset - 1) !== '\n')
                aligned = false;
            if (quickRun)
                meet(offset);
            starts.push(lexer.tokens.length, line, 0);
        }
        return RegExp.prototype.exec.call(this, rest);
    };
    var aligned = true;

    // A step after the changed lines that begins where an old step began
    // sees the same text from there on: the rest lexes as before.
    function meet(offset) {
        if (offset < quickRun.changedChars)
            return;
        var lines = quickRun.meetLines;
        var lo = 0, hi = lines.length;
        while (lo < hi) {
            var mid = (lo + hi) >> 1;
            if (lines[mid] < line)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo < lines.length && lines[lo] === line) {
            quickRun.met = line;
            throw Meet;
        }
        if (lo === lines.length && !quickRun.atEnd)
            throw Fail;
    }

    var def = marked.Lexer.rules.def;
    def.exec = function (rest) {
        var cap = RegExp.prototype.exec.call(this, rest);
        if (cap && starts.length) {
            if (quickRun)
                throw Fail;
            starts[starts.length - 1] = 1;
        }
        return cap;
    };

    var parse = marked.Parser.prototype.parse;
    marked.Parser.prototype.parse = function (tokens) {
        tokenCount = tokens.length;
        return parse.apply(this, arguments);
    };

    var tok = marked.Parser.prototype.tok;
    marked.Parser.prototype.tok = function () {
        var top = parseDepth === 0;
        if (top) {
            var index = tokenCount - this.tokens.length - 1;
            while (next + 3 < starts.length && starts[next + 3] <= index)
                next += 3;
            steps.push(html, starts.length ? starts[next + 1] : 0, index, drawn);
        }
        ++parseDepth;
        var out;
        try {
            out = tok.apply(this, arguments);
        } finally {
            --parseDepth;
        }
        if (top)
            html += out.length;
        return out;
    };

    // Also after a run that was terminated, which skips finally blocks.
    function reset() {
        quickRun = null;
        lexDepth = 0;
        lexer = null;
        source = null;
        scanned = 0;
        line = 0;
        starts = [];
        aligned = true;
        parseDepth = 0;
        tokenCount = 0;
        html = 0;
        next = 0;
        steps = [];
    }

    // Per step: first line, HTML offset, first piece, random numbers drawn
    // before it, whether it defined a link; then the totals, as a last row.
    function stepTable() {
        var rows = starts.length / 3;
        var table = new Int32Array((rows + 1) * 5);
        var piece = 0;
        for (var s = 0; s < rows; ++s) {
            var tokens = starts[3 * s];
            while (piece < steps.length / 4 && steps[4 * piece + 2] < tokens)
                ++piece;
            table[5 * s] = starts[3 * s + 1];
            table[5 * s + 1] = piece < steps.length / 4 ? steps[4 * piece] : html;
            table[5 * s + 2] = piece;
            table[5 * s + 3] = piece < steps.length / 4 ? steps[4 * piece + 3] : drawn;
            table[5 * s + 4] = starts[3 * s + 2];
        }
        table[5 * rows] = line;
        table[5 * rows + 1] = html;
        table[5 * rows + 2] = steps.length / 4;
        table[5 * rows + 3] = drawn;
        return table;
    }

    function pairs() {
        var found = new Int32Array(steps.length / 2);
        for (var i = 0; i < steps.length / 4; ++i) {
            found[2 * i] = steps[4 * i];
            found[2 * i + 1] = steps[4 * i + 1];
        }
        return found;
    }

    // marked's own preprocessing, as Lexer.lex and token() do it; the same
    // on whole lines alone as inside the whole text.
    function preprocess(text) {
        return text.replace(/\r\n|\r/g, '\n')
            .replace(/\t/g, '    ')
            .replace(/\u00a0/g, ' ')
            .replace(/\u2424/g, '\n')
            .replace(/^ +$/gm, '');
    }

    return {
        begin: function () {
            reseed(0);
            reset();
        },
        steps: function () {
            return pairs();
        },
        table: function () {
            var found = aligned && lexer ? stepTable() : null;
            links = found ? lexer.tokens.links : null;
            linksText = null;
            source = null;
            starts = [];
            steps = [];
            return found;
        },
        // The link definitions table() kept, as JSON: any engine can
        // convert a stretch with them.
        definitions: function () {
            return JSON.stringify(links || {});
        },
        // Converts `text`, whole lines from the start of a step, with the
        // link definitions `definitions` (as definitions() gives them), until a step after
        // its first `changedLines` lines begins on one of `meetLines` (lines
        // counted from the start of `text`, in order). With `atEnd`, the
        // text runs to the document's end and may end without meeting.
        // Gives [html, line met or -1 at the end, pairs, step table], or
        // null where the whole text has to be converted: a link defined, no
        // meeting, or marked failing.
        quick: function (text, changedLines, meetLines, atEnd, drawnBefore, definitions) {
            if (definitions !== linksText) {
                try {
                    links = JSON.parse(definitions);
                } catch (e) {
                    return null;
                }
                linksText = definitions;
            }
            reset();
            var rest = preprocess(text);
            var changed = 0;
            for (var n = 0; n < changedLines && changed >= 0; ++n)
                changed = rest.indexOf('\n', changed) + 1 || -1;
            quickRun = { changedChars: changed < 0 ? rest.length : changed,
                         meetLines: meetLines, atEnd: atEnd, met: -1 };
            var own = new marked.Lexer();
            // token() begins with the blank-line rule, which preprocess()
            // has applied already.
            var src = new String(rest);
            src.replace = function () { return rest; };
            var ended = false;
            try {
                own.token(src, true);
                ended = true;
            } catch (e) {
                if (e !== Meet) {
                    quickRun = null;
                    return null;
                }
            }
            var met = quickRun.met;
            quickRun = null;
            if (!aligned || (ended && !atEnd))
                return null;
            var tokens = own.tokens;
            tokens.links = links;
            reseed(drawnBefore);
            var out;
            try {
                out = new marked.Parser().parse(tokens);
            } catch (e) {
                return null;
            }
            var result = [out, met, pairs(), stepTable()];
            source = null;
            starts = [];
            steps = [];
            return result;
        }
    };
})()
