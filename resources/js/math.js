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
// A placeholder is named after its formula, not after its place: the text
// for marked is then the same wherever the text is, so two versions of a
// text differ for marked only where they differ themselves, and a stretch of
// it converts again as it would within the whole.
//
// The completion value is what the engine calls: prepare(text) gives the
// text for marked and how many formulas need typesetting (for the
// deadline), prepareChanges(text, prefix, suffix) the same as the
// paragraphs that differ from the text, or where a change within a line
// changed the last one, finish(html, stretch) gives the page's HTML (or a stretch's,
// which leaves the formulas kept as they are) in pieces, formula(key) the
// HTML of a formula it named, shift(numbers, stride, first) moves HTML
// offsets by what the math added before them.
(function () {
    'use strict';
    // Formulas typeset by the last whole conversion, and since: an edit
    // typesets only the formulas it changed, and a conversion stopped for a
    // newer text leaves what it typeset to the next one.
    var previous = new Map();
    var current = new Map();
    // Paragraphs prepared by the last whole conversion, and since, as
    // inline() gave them: their text for marked and their formulas, as
    // pairs of name and formula. Every key prepares the whole text again,
    // and most of its paragraphs as they were.
    var paragraphsBefore = new Map();
    var paragraphs = new Map();
    // Placeholder name to formula, this text's.
    var spans = new Map();
    // Whether a name of the paragraph inline() works on was taken.
    var probed = false;
    // The text prepared last, and its paragraphs with a dollar or a
    // backslash: start, end and the paragraph for marked, one after another.
    var lastText = null;
    var mathParagraphs = [];
    var marks = null;
    var moves = [];

    // Tried where a line begins (sticky), on the whole text: a line's test
    // needs no copy of the line.
    var blankLine = /[ \t]*(?:\n|$)/y;
    var fence = / {0,3}(`{3,}|~{3,})/y;
    var indented = /(?: {4}|\t)/y;
    var quote = / {0,3}>/y;
    var bullet = / {0,3}(?:[*+-]|\d+\.)[ \t]/y;
    var blockTag = / {0,3}<(?:!--|\/?(?!(?:a|em|strong|small|s|cite|q|dfn|abbr|data|time|code|var|samp|kbd|sub|sup|i|b|u|mark|ruby|rt|rp|bdi|bdo|span|br|wbr|ins|del|img)\b)[A-Za-z][\w-]*)/y;
    var special = /[\\`<$]/g;
    // The names and formulas of the paragraph inline() works on.
    var found = [];
    var inlineTag = /^(?:<!--[\s\S]*?-->|<\/?[A-Za-z][\w-]*(?:\s[^<>]*)?\/?>)/;

    // Control characters first: a text with none above U+00FF stays a
    // one-byte string for V8, which marked's expressions and joining the
    // prepared text run on several times faster. None of them is a space
    // to marked, and a text has them seldom; then the private use area.
    var markBases = [0x01, 0x04, 0x0E, 0x11, 0x14, 0x17, 0x1A, 0x1D];
    for (var base = 0xE000; base < 0xF8F0; base += 3)
        markBases.push(base);

    function charPattern(c) {
        return '\\u' + ('000' + c.charCodeAt(0).toString(16)).slice(-4);
    }

    function chooseMarks(text) {
        for (var i = 0; i < markBases.length; ++i) {
            var base = markBases[i];
            var open = String.fromCharCode(base), close = String.fromCharCode(base + 1),
                line = String.fromCharCode(base + 2);
            // A placeholder as marked gives it back, or the parts of one
            // that marked put in different blocks (lines the math found
            // one paragraph): the first part becomes the formula, the rest
            // goes. A part never reaches past a tag, so that every block
            // finishes alone as it does within the page.
            if (text.indexOf(open) < 0 && text.indexOf(close) < 0 && text.indexOf(line) < 0)
                return { open: open, close: close, line: line,
                         find: new RegExp(charPattern(open) + '(\\d+)(?:[\\n \\t]|&gt;|'
                                          + charPattern(line) + ')*' + charPattern(close) + '?|['
                                          + charPattern(line) + charPattern(close) + ']', 'g') };
        }
        return null;
    }

    function isSpace(c) {
        return c === ' ' || c === '\t' || c === '\n';
    }

    // The placeholder of source `span`: its line breaks, each followed by
    // the line's own indentation and quote marks and a filler, so that no
    // line of it is blank.
    function placeholder(span, name) {
        var out = marks.open + name;
        if (span.indexOf('\n') < 0)
            return out + marks.close;
        var lines = span.split('\n');
        for (var i = 1; i < lines.length; ++i)
            out += '\n' + /^[ \t>]*/.exec(lines[i])[0] + marks.line;
        return out + marks.close;
    }

    function addSpan(source, tex, display, quoted) {
        if (quoted)
            tex = tex.replace(/\n[ \t]*(?:>[ \t]?)*/g, '\n');
        var span = { tex: tex, display: display, key: (display ? 'D' : 'I') + tex };
        var name = nameOf(span);
        found.push(name, span);
        return placeholder(source, name);
    }

    // 53 bits of the formula: sixteen digits. Two formulas of one text with
    // the same hash take the next free names in the text's order, which
    // depends on the text alone.
    function hash(s) {
        var h1 = 0xdeadbeef, h2 = 0x41c6ce57;
        for (var i = 0; i < s.length; ++i) {
            var c = s.charCodeAt(i);
            h1 = Math.imul(h1 ^ c, 2654435761);
            h2 = Math.imul(h2 ^ c, 1597334677);
        }
        h1 = Math.imul(h1 ^ (h1 >>> 16), 2246822507) ^ Math.imul(h2 ^ (h2 >>> 13), 3266489909);
        h2 = Math.imul(h2 ^ (h2 >>> 16), 2246822507) ^ Math.imul(h1 ^ (h1 >>> 13), 3266489909);
        return 4294967296 * (2097151 & h2) + (h1 >>> 0);
    }

    function nameOf(span) {
        var base = hash(span.key);
        for (var n = base;; n = (n + 1) % 9007199254740992) {
            var name = String(n).padStart(16, '0');
            var taken = spans.get(name);
            if (taken === undefined)
                spans.set(name, span);
            else if (taken.key !== span.key)
                continue;
            probed = probed || n !== base;
            return name;
        }
    }

    // A paragraph prepared before: its formulas take their names again,
    // unless one is taken by another formula of this text (then the
    // paragraph is prepared anew and names are given in the text's order).
    function reuse(s) {
        var kept = paragraphs.get(s);
        if (kept === undefined) {
            kept = paragraphsBefore.get(s);
            if (kept === undefined)
                return null;
        }
        var pairs = kept.spans;
        for (var i = 0; i < pairs.length; i += 2) {
            var taken = spans.get(pairs[i]);
            if (taken === undefined)
                spans.set(pairs[i], pairs[i + 1]);
            else if (taken.key !== pairs[i + 1].key)
                return null;
        }
        paragraphs.set(s, kept);
        return kept.text;
    }

    // A copy of its own: a slice would keep the whole text it was cut from.
    function own(s) {
        var copy = ' ' + s;
        flatten(copy);
        return copy.slice(1);
    }

    function prepareParagraph(s) {
        var text = reuse(s);
        if (text !== null)
            return text;
        found = [];
        probed = false;
        text = inline(s, at(quote, s, 0));
        if (!probed)
            paragraphs.set(own(s), { text: text, spans: found });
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
            special.lastIndex = i;
            if (!special.exec(s))
                break;
            i = special.lastIndex - 1;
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

    function at(pattern, text, offset) {
        pattern.lastIndex = offset;
        return pattern.test(text);
    }

    // The paragraphs of `text` whose math is taken out, as start, end and
    // the paragraph for marked, one after another. Lines are walked by
    // their offsets and only paragraphs with a dollar or a backslash are
    // looked at: this runs on the whole text for any change that is not
    // within a line.
    function changes(text) {
        spans = new Map();
        var chosen = chooseMarks(text);
        // Paragraphs prepared with other marks read differently.
        if (!marks || !chosen || chosen.open !== marks.open) {
            paragraphsBefore = new Map();
            paragraphs = new Map();
        }
        marks = chosen;
        lastText = text;
        mathParagraphs = [];
        if (!marks)
            return [];
        var dollar = -1, backslash = -1;
        var paragraph = -1, paragraphEnd = -1;
        var inFence = null;
        var inHtml = false;
        var previousBlank = true;
        var listed = false;
        function flush() {
            if (paragraph < 0)
                return;
            if (dollar < paragraph)
                dollar = text.indexOf('$', paragraph) >>> 0;
            if (backslash < paragraph)
                backslash = text.indexOf('\\', paragraph) >>> 0;
            if (dollar < paragraphEnd || backslash < paragraphEnd)
                mathParagraphs.push(paragraph, paragraphEnd,
                    prepareParagraph(text.slice(paragraph, paragraphEnd)));
            paragraph = -1;
        }
        for (var start = 0;; start = end + 1) {
            var end = text.indexOf('\n', start);
            if (end < 0)
                end = text.length;
            var blank = at(blankLine, text, start);
            if (inFence) {
                var first = start;
                while (text.charCodeAt(first) === 32)
                    ++first;
                if (text.startsWith(inFence, first) && first + inFence.length <= end)
                    inFence = null;
            } else if (inHtml) {
                inHtml = !blank;
            } else if (blank) {
                flush();
            } else if (at(fence, text, start)) {
                flush();
                fence.lastIndex = start;
                inFence = fence.exec(text)[1];
            } else if (previousBlank && !listed && at(indented, text, start)) {
                if (end === text.length)
                    break;
                continue;
            } else if (at(blockTag, text, start)) {
                flush();
                inHtml = true;
            } else {
                var c = text.charCodeAt(start);
                if (c !== 32 && c !== 9)
                    listed = at(bullet, text, start);
                if (paragraph < 0)
                    paragraph = start;
                paragraphEnd = end;
            }
            previousBlank = blank;
            if (end === text.length)
                break;
        }
        flush();
        var changed = [];
        for (var i = 0; i < mathParagraphs.length; i += 3) {
            var start = mathParagraphs[i], end = mathParagraphs[i + 1];
            if (mathParagraphs[i + 2].length !== end - start
                || mathParagraphs[i + 2] !== text.slice(start, end))
                changed.push(start, end, mathParagraphs[i + 2]);
        }
        return changed;
    }

    // The same marks of a line as the walk above reads them: a change
    // within a line that keeps them leaves every line where it was.
    function lineShape(text, start) {
        var first = start;
        while (text.charCodeAt(first) === 32)
            ++first;
        var run = first;
        var c = text[first];
        if (c === '`' || c === '~')
            while (text[run] === c)
                ++run;
        return [at(blankLine, text, start), at(fence, text, start), at(indented, text, start),
            at(blockTag, text, start), at(bullet, text, start), text.charCodeAt(start) === 9,
            first - start, text.slice(first, run)].join();
    }

    // A change within one line of the text prepared last, the text's first
    // `prefix` and last `suffix` characters kept: the text for marked
    // changes where the text did, or in the paragraph of formulas holding
    // the line, prepared again. As [from, to, text]: what replaces the
    // last text for marked from `from` to `to`; null where the lines or
    // the paragraphs may be others, which the whole walk finds.
    function changeInLine(text, prefix, suffix) {
        var oldEnd = lastText.length - suffix, newEnd = text.length - suffix;
        if (prefix < 0 || oldEnd < prefix || newEnd < prefix)
            return null;
        var removed = lastText.slice(prefix, oldEnd), inserted = text.slice(prefix, newEnd);
        if (/[\n\r]/.test(removed + inserted) || inserted.indexOf(marks.open) >= 0
            || inserted.indexOf(marks.close) >= 0 || inserted.indexOf(marks.line) >= 0)
            return null;
        var lineStart = lastText.lastIndexOf('\n', prefix - 1) + 1;
        if (lineShape(lastText, lineStart) !== lineShape(text, lineStart))
            return null;
        var delta = newEnd - oldEnd;
        var shift = 0, i = 0;
        for (; i < mathParagraphs.length && mathParagraphs[i + 1] < lineStart; i += 3)
            shift += mathParagraphs[i + 2].length - (mathParagraphs[i + 1] - mathParagraphs[i]);
        var replaced;
        if (i < mathParagraphs.length && mathParagraphs[i] <= lineStart) {
            var start = mathParagraphs[i], end = mathParagraphs[i + 1] + delta;
            var before = mathParagraphs[i + 2];
            probed = false;
            var prepared = prepareParagraph(text.slice(start, end));
            if (probed)
                return null;
            mathParagraphs[i + 1] = end;
            mathParagraphs[i + 2] = prepared;
            replaced = [start + shift, start + shift + before.length, prepared];
            i += 3;
        } else if (/[$\\]/.test(removed + inserted)) {
            // A paragraph without math that may now hold some.
            return null;
        } else {
            replaced = [prefix + shift, oldEnd + shift, inserted];
        }
        for (; i < mathParagraphs.length; i += 3) {
            mathParagraphs[i] += delta;
            mathParagraphs[i + 1] += delta;
        }
        lastText = text;
        return replaced;
    }

    // Formulas of the text prepared last that KaTeX has not typeset yet.
    function untypeset() {
        var count = 0;
        spans.forEach(function (span) {
            if (!previous.has(span.key) && !current.has(span.key))
                ++count;
        });
        return count;
    }

    function lineFeeds(text) {
        return text.indexOf('\r') >= 0 ? text.replace(/\r\n|\r/g, '\n') : text;
    }

    // The text for marked, and how many formulas need typesetting.
    function prepare(text) {
        text = lineFeeds(text);
        var changed = changes(text);
        var out = [];
        var copied = 0;
        for (var i = 0; i < changed.length; i += 3) {
            out.push(text.slice(copied, changed[i]), changed[i + 2]);
            copied = changed[i + 1];
        }
        out.push(text.slice(copied));
        return { text: out.join(''), formulas: untypeset() };
    }

    // The same for the engine to join, from a text it gave with line feeds
    // only: on a large text, joining a copy of it here took most of a key's
    // time. Given where the text differs from the text prepared last (a prefix of
    // -1 where that is not known), a change within a line gives what
    // replaces the last text for marked, and the rest the paragraphs that
    // differ from the text. Formulas the text no longer holds stay named
    // until the next whole walk: their names are not given to others.
    function prepareChanges(text, prefix, suffix) {
        var replaced = lastText !== null && marks ? changeInLine(text, prefix, suffix) : null;
        if (replaced)
            return { replace: replaced, formulas: untypeset() };
        return { changes: changes(text), formulas: untypeset() };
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
        var k = span.key;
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
        paragraphsBefore = paragraphs;
        paragraphs = new Map();
    }

    // A stretch begins where a top-level piece of marked's output begins,
    // and each such piece begins with a tag: whether a placeholder stands
    // within a tag is seen within its piece, the same in a stretch as in
    // the whole. Only a whole conversion lets go of the formulas typeset
    // before: a stretch holds a few of the page's formulas.
    //
    // The page comes back in pieces for the engine to join: marked's HTML
    // between formulas, and each formula's key, its HTML from formula(). A
    // page with a formula in every paragraph is many times marked's HTML,
    // and joining it here took several times marked's own time.
    function finish(html, stretch) {
        moves = [];
        var parts = [];
        var text = '';
        if (marks && spans.size) {
            var delta = 0, from = 0, found;
            marks.find.lastIndex = 0;
            while ((found = marks.find.exec(html)) !== null) {
                var offset = found.index;
                var span = spans.get(found[1]);
                var within = html.lastIndexOf('<', offset) > html.lastIndexOf('>', offset);
                text += html.slice(from, offset);
                from = offset + found[0].length;
                var length = 0;
                if (span && within) {
                    var source = escape(span.tex);
                    text += source;
                    length = source.length;
                } else if (span) {
                    length = typeset(span).length;
                    parts.push(text, span.key);
                    text = '';
                }
                delta += length - found[0].length;
                moves.push(offset, delta);
            }
            html = html.slice(from);
        }
        parts.push(text + html);
        if (!stretch)
            rotate();
        return parts;
    }

    // The HTML of a formula the last finish() named.
    function formula(key) {
        var html = current.get(key);
        return html === undefined ? previous.get(key) : html;
    }

    // `numbers[first]`, `numbers[first + stride]`, ...: HTML offsets of the
    // last finish()'s HTML, in order.
    function shift(numbers, stride, first) {
        var at = 0, delta = 0;
        for (var i = first; i < numbers.length; i += stride) {
            while (at < moves.length && moves[at] < numbers[i]) {
                delta = moves[at + 1];
                at += 2;
            }
            numbers[i] += delta;
        }
        return numbers;
    }

    return { prepare: prepare, prepareChanges: prepareChanges, finish: finish, formula: formula,
             shift: shift };
})()
