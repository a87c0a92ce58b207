// Runs after marked.js in the engine's context. marked itself stays as it
// is; this only watches it and evens out its one random choice.
//
// - Math.random starts over from the same seed at every conversion: marked
//   writes each character of an email autolink as a random kind of
//   character reference, and the same text should give the same page.
// - Where each top-level piece of the output starts, in the HTML and as a
//   line of the source: the lexer's top-level loop tries the newline rule
//   first at every step, so that rule sees where each step begins; the
//   parser's top-level tok() calls each give one piece of the output.
//
// The completion value is what the engine calls: begin() before marked
// runs, steps() after it (pairs of HTML offset and source line, in order).
(function () {
    'use strict';
    var seed = 0;
    Math.random = function () {
        seed = (seed + 0x6D2B79F5) | 0;
        var t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
        t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };

    var lexDepth = 0;
    var lexer = null;
    var source = null;
    var scanned = 0;
    var line = 0;
    // Per top-level lexer step: tokens before it, its first line.
    var starts = [];

    var parseDepth = 0;
    var tokenCount = 0;
    var html = 0;
    var next = 0;
    var steps = [];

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
            starts.push(lexer.tokens.length, line);
        }
        return RegExp.prototype.exec.call(this, rest);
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
            while (next + 2 < starts.length && starts[next + 2] <= index)
                next += 2;
            steps.push(html, starts.length ? starts[next + 1] : 0);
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

    return {
        begin: function () {
            seed = 0x2545F491;
            lexDepth = 0;
            lexer = null;
            source = null;
            scanned = 0;
            line = 0;
            starts = [];
            parseDepth = 0;
            tokenCount = 0;
            html = 0;
            next = 0;
            steps = [];
        },
        steps: function () {
            var found = new Int32Array(steps);
            source = null;
            starts = [];
            steps = [];
            return found;
        }
    };
})()
