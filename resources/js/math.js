// Runs after katex.js and engine.js in the engine's context when math is
// on. Math spans are taken out of the text before marked runs, each
// replaced by a placeholder that keeps its line breaks (so marked's pieces
// keep their source lines) and reads as plain text to marked; after marked
// each placeholder becomes KaTeX's HTML, and the pieces' HTML offsets move
// by what came in before them.
//
// Math: $...$ and \(...\) inline, $$...$$ and \[...\] display, within one
// paragraph (no blank line inside). Not in code spans, fenced or indented
// code, HTML tags, comments or HTML blocks. \$ is a dollar sign. An opening
// $ has no space after it; a closing $ has no space before it and no digit
// after it, so "$5 and $6" stays text.
//
// The completion value is what the engine calls: prepare(text) gives the
// text for marked and how many formulas need typesetting (for the
// deadline), finish(html) gives the page's HTML, shift(steps) moves the
// pieces' offsets.
(function () {
    'use strict';
    // Formulas typeset by the last whole conversion, and since: an edit
    // typesets only the formulas it changed, and a conversion stopped for a
    // newer text leaves what it typeset to the next one.
    var previous = new Map();
    var current = new Map();
    var spans = [];
    var marks = null;
    var moves = [];

    var fence = /^ {0,3}(`{3,}|~{3,})/;
    var bullet = /^ {0,3}(?:[*+-]|\d+\.)[ \t]/;
    var blockTag = /^ {0,3}<(?:!--|\/?(?!(?:a|em|strong|small|s|cite|q|dfn|abbr|data|time|code|var|samp|kbd|sub|sup|i|b|u|mark|ruby|rt|rp|bdi|bdo|span|br|wbr|ins|del|img)\b)[A-Za-z][\w-]*)/;
    var inlineTag = /^(?:<!--[\s\S]*?-->|<\/?[A-Za-z][\w-]*(?:\s[^<>]*)?\/?>)/;

    function chooseMarks(text) {
        for (var base = 0xE000; base < 0xF8F0; base += 3) {
            var open = String.fromCharCode(base), close = String.fromCharCode(base + 1),
                line = String.fromCharCode(base + 2);
            if (text.indexOf(open) < 0 && text.indexOf(close) < 0 && text.indexOf(line) < 0)
                return { open: open, close: close, line: line,
                         find: new RegExp(open + '(\\d+)[^' + open + close + ']*' + close, 'g') };
        }
        return null;
    }

    function isSpace(c) {
        return c === ' ' || c === '\t' || c === '\n';
    }

    // The placeholder of source `span`: its line breaks, each followed by
    // the line's own indentation and quote marks and a filler, so that no
    // line of it is blank.
    function placeholder(span) {
        var out = marks.open + spans.length;
        var lines = span.split('\n');
        for (var i = 1; i < lines.length; ++i)
            out += '\n' + /^[ \t>]*/.exec(lines[i])[0] + marks.line;
        return out + marks.close;
    }

    function addSpan(source, tex, display, quoted) {
        if (quoted)
            tex = tex.replace(/\n[ \t]*(?:>[ \t]?)*/g, '\n');
        var text = placeholder(source);
        spans.push({ tex: tex, display: display });
        return text;
    }

    // Where the math that opens at `at` ends (the index after its closing
    // delimiter), or -1.
    function closing(s, at) {
        var c = s[at], next = s[at + 1];
        if (c === '\\') {
            var end = s.indexOf(next === '(' ? '\\)' : '\\]', at + 2);
            return end < 0 ? -1 : end + 2;
        }
        if (next === '$') {
            for (var d = s.indexOf('$$', at + 2); d >= 0; d = s.indexOf('$$', d + 1))
                if (s[d - 1] !== '\\')
                    return d > at + 2 ? d + 2 : -1;
            return -1;
        }
        if (next === undefined || isSpace(next))
            return -1;
        for (var j = s.indexOf('$', at + 1); j >= 0; j = s.indexOf('$', j + 1)) {
            if (s[j - 1] === '\\')
                continue;
            if (isSpace(s[j - 1]) || /[0-9]/.test(s[j + 1] || ''))
                return -1;
            return j + 1;
        }
        return -1;
    }

    // The end of the code span that opens at `at`, or past its backticks
    // when it does not close.
    function codeSpanEnd(s, at) {
        var width = 1;
        while (s[at + width] === '`')
            ++width;
        var run = s.substr(at, width);
        for (var j = s.indexOf(run, at + width); j >= 0; j = s.indexOf(run, j + 1)) {
            if (s[j + width] === '`') {
                while (s[j + 1] === '`')
                    ++j;
                continue;
            }
            if (s[j - 1] !== '`')
                return j + width;
        }
        return at + width;
    }

    // The math of one paragraph's lines (no blank line inside).
    function inline(s, quoted) {
        var out = '';
        var from = 0;
        for (var i = 0; i < s.length;) {
            var c = s[i];
            if (c === '\\') {
                var n = s[i + 1];
                if (n === '$') {
                    out += s.slice(from, i) + '$';
                    from = i = i + 2;
                    continue;
                }
                if (n === '(' || n === '[') {
                    var end = closing(s, i);
                    if (end > 0) {
                        out += s.slice(from, i) + addSpan(s.slice(i, end),
                            s.slice(i + 2, end - 2), n === '[', quoted);
                        from = i = end;
                        continue;
                    }
                }
                i += 2;
            } else if (c === '`') {
                i = codeSpanEnd(s, i);
            } else if (c === '<') {
                var tag = inlineTag.exec(s.slice(i, i + 4096));
                i += tag ? tag[0].length : 1;
            } else if (c === '$') {
                var stop = closing(s, i);
                if (stop < 0) {
                    i += s[i + 1] === '$' ? 2 : 1;
                    continue;
                }
                var display = s[i + 1] === '$';
                var width = display ? 2 : 1;
                out += s.slice(from, i) + addSpan(s.slice(i, stop),
                    s.slice(i + width, stop - width), display, quoted);
                from = i = stop;
            } else {
                ++i;
            }
        }
        return out + s.slice(from);
    }

    function prepare(text) {
        text = text.replace(/\r\n|\r/g, '\n');
        spans = [];
        moves = [];
        marks = chooseMarks(text);
        if (!marks)
            return { text: text, formulas: 0 };
        var lines = text.split('\n');
        var out = [];
        var paragraph = [];
        var inFence = null;
        var inHtml = false;
        var previousBlank = true;
        var listed = false;
        function flush() {
            if (paragraph.length) {
                var s = paragraph.join('\n');
                out.push(s.indexOf('$') < 0 && s.indexOf('\\') < 0 ? s
                                                                     : inline(s, /^ {0,3}>/.test(s)));
                paragraph = [];
            }
        }
        for (var i = 0; i < lines.length; ++i) {
            var line = lines[i];
            var blank = /^[ \t]*$/.test(line);
            if (inFence) {
                out.push(line);
                if (line.replace(/^ */, '').indexOf(inFence) === 0)
                    inFence = null;
            } else if (inHtml) {
                out.push(line);
                inHtml = !blank;
            } else if (blank) {
                flush();
                out.push(line);
            } else if (fence.test(line)) {
                flush();
                inFence = fence.exec(line)[1];
                out.push(line);
            } else if (previousBlank && !listed && /^(?: {4}|\t)/.test(line)) {
                out.push(line);
                continue;
            } else if (blockTag.test(line)) {
                flush();
                out.push(line);
                inHtml = true;
            } else {
                if (!/^[ \t]/.test(line))
                    listed = bullet.test(line);
                paragraph.push(line);
            }
            previousBlank = blank;
        }
        flush();
        var uncached = 0;
        for (var k = 0; k < spans.length; ++k)
            if (!previous.has(key(spans[k])) && !current.has(key(spans[k])))
                ++uncached;
        return { text: out.join('\n'), formulas: uncached };
    }

    function key(span) {
        return (span.display ? 'D' : 'I') + span.tex;
    }

    function escape(text) {
        return text.replace(/[&<>"']/g, function (c) {
            return { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#x27;' }[c];
        });
    }

    function flatten(text) {
        return text | 0;
    }

    function typeset(span) {
        var k = key(span);
        var html = current.get(k);
        if (html === undefined)
            html = previous.get(k);
        if (html === undefined) {
            try {
                html = katex.renderToString(span.tex,
                    { displayMode: span.display, throwOnError: true });
            } catch (error) {
                // KaTeX's own form of an error: the source in red, the
                // message as its title.
                html = '<span class="katex-error" title="' + escape(String(error))
                    + '" style="color:#cc0000">' + escape(span.tex) + '</span>';
            }
            // Made flat once (a number conversion flattens a string in
            // place): KaTeX joins its HTML from thousands of pieces, and
            // copying such a string into every page walks them all again.
            flatten(html);
        }
        current.set(k, html);
        return html;
    }

    // This conversion's formulas are kept for the next; the others go.
    function rotate() {
        previous = current;
        current = new Map();
    }

    function finish(html) {
        if (!marks || !spans.length) {
            rotate();
            return html;
        }
        var delta = 0;
        var result = html.replace(marks.find, function (match, index, offset) {
            var span = spans[+index];
            var within = html.lastIndexOf('<', offset) > html.lastIndexOf('>', offset);
            var out = !span ? '' : within ? escape(span.tex) : typeset(span);
            delta += out.length - match.length;
            moves.push(offset, delta);
            return out;
        });
        rotate();
        return result;
    }

    function shift(steps) {
        var at = 0, delta = 0;
        for (var i = 0; i < steps.length; i += 2) {
            while (at < moves.length && moves[at] < steps[i]) {
                delta = moves[at + 1];
                at += 2;
            }
            steps[i] += delta;
        }
        return steps;
    }

    return { prepare: prepare, finish: finish, shift: shift };
})()
