/*
 * Holds sanitizeHtml(), resolveHtmlUrls() and the nesting guard to fixed expectations. The
 * sanitising tests compare the output or the text that survives, ask executableParts() for
 * anything that could still run, and in places feed the output back in to see that its meaning
 * stays the same. readBackByHtml5lib() has a Python parser judge the output for the hostile
 * samples as well. The guard tests repeat small units of markup tens of thousands of times and
 * measure the tree that HtmlFragment builds from them. hostileHtml() is shared by hostile() and
 * readBackByHtml5lib(), so a sample added there must suit both.
 */
#include <Orvane/safehtml.h>

#include "executablehtml.h"
#include "html/htmlfragment_p.h"
#include "html/htmlpolicy_p.h"
#include "html/nestingguard_p.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace Orvane;

namespace {

// The trailing slash matters. A relative link replaces what follows the last slash, so x becomes
// /blog/post/x and ../x becomes /blog/x.
const QUrl Base(QStringLiteral("http://example.org/blog/post/"));

// Markup that has got past sanitisers, each with the text a browser reads in what is left.
QVector<QPair<QString, QString>> hostileHtml()
{
    // The second string is what an HTML parser leaves as text, which can look odd. In the scr
    // sample the tag name runs up to the first closing bracket, so the rest of the word, the
    // bracket and the call are plain text and the script end tag matches nothing. In the sample
    // with two opening brackets the first one is text and the script element goes. The comment
    // closed with an exclamation mark really ends there, so its last three characters are text.
    // After plaintext everything is text, so the script markup survives as characters only.
    return {
        {"<svg><style><img src=x onerror=alert(1)></style></svg>ok", "ok"},
        {"<math><mtext><table><mglyph><style><img src=x onerror=alert(1)>", ""},
        {"<form><math><mtext></form><form><mglyph><style></math><img src onerror=alert(1)>ok", ""},
        {"<noscript><p title=\"</noscript><img src=x onerror=alert(1)>\">ok", "ok"},
        {"<a href=\"&#106;avascript:alert(1)\">ok</a>", "ok"},
        {"<a href=\"javascript&colon;alert(1)\">ok</a>", "ok"},
        {"<a href=\"java&NewLine;script:alert(1)\">ok</a>", "ok"},
        {"<a href=\"  javascript:alert(1)\">ok</a>", "ok"},
        {"<a href=\"vbscript:msgbox(1)\">ok</a><a href=\"livescript:x\">ok</a>", "okok"},
        {"<scr<script>ipt>alert(1)</script>ok", "ipt>alert(1)ok"},
        {"<<script>alert(1)//<</script>ok", "<ok"},
        {"<iframe srcdoc=\"<script>alert(1)</script>\"></iframe>ok", "ok"},
        {"<div style=\"background:url(&#106;avascript:alert(1))\">ok</div>", "ok"},
        {"<div style=\"behavior: url(x.htc); -moz-binding: url(x)\">ok</div>", "ok"},
        {"<img src=\"data:image/svg+xml,<svg onload=alert(1)>\">ok", "ok"},
        {"<object data=\"javascript:alert(1)\"></object><embed src=x>ok", "ok"},
        {"<base href=\"javascript:/\"><meta http-equiv=refresh content=\"0;url=javascript:x\">ok", "ok"},
        {"<xmp><script>alert(1)</script></xmp><textarea></textarea><script>alert(1)</script>ok", "ok"},
        {"<title><img src=x onerror=alert(1)></title>ok", "ok"},
        {"<!-- --!><img src=x onerror=alert(1)> -->", " -->"},
        {"<!--<img src=x onerror=alert(1)>-->ok", "ok"},
        {"<svg><a xlink:href=\"javascript:alert(1)\"><text>x</text></a></svg>ok", "ok"},
        {"<math href=\"javascript:alert(1)\">x</math>ok", "ok"},
        {"<video poster=javascript:alert(1) src=javascript:x></video><img srcset=\"javascript:alert(1) 1x\">ok", "ok"},
        {"<table background=\"javascript:alert(1)\"><td>ok</table>", "ok"},
        {"<blockquote cite=\"javascript:alert(1)\">ok</blockquote><img longdesc=\"javascript:x\">", "ok"},
        {"<details open ontoggle=alert(1)>ok</details>", "ok"},
        {"<a href=\"http://e.example/\" onmouseover=\"alert(1)\">ok</a>", "ok"},
        {"<img src=\"x\" onerror=\"alert(1)\"//", ""},
        {"<p title=\"a\" onclick\"=alert(1)>ok", "ok"},
        {"<plaintext><script>alert(1)</script>", "<script>alert(1)</script>"},
        {"<svg><foreignObject><p>ok</p></foreignObject></svg>", ""},
        {"<template><script>alert(1)</script></template>ok", "ok"},
        {"<isindex action=javascript:alert(1)>ok", "ok"},
        {"<button formaction=javascript:alert(1)>x</button>ok", "ok"},
        {"<select><style><img src=x onerror=alert(1)></style></select>ok", "ok"},
    };
}

/// Runs the html5lib reading of texts; the exit code, or 77 when html5lib is missing.
int readByHtml5lib(const QStringList &texts, QByteArray *said)
{
    const QString script = QFINDTESTDATA("executable_html.py");
    QProcess python;
    python.start(QStringLiteral(ORVANE_PYTHON3), {script});
    if (script.isEmpty() || !python.waitForStarted())
        return 77;
    // Sends one JSON string per line. QJsonDocument takes only an array or object at the top, so
    // the text is wrapped in an array and the two brackets are cut off again. JSON writes a line
    // break inside the text as an escape, so a sample never spreads over two lines.
    for (const QString &text : texts)
        python.write(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact).mid(1).chopped(1) + '\n');
    // Closing the channel gives the script its end of input; without it a script that reads to the
    // end would wait until the timeout.
    python.closeWriteChannel();
    if (!python.waitForFinished(120000))
        return -1;
    *said = python.readAll();
    return python.exitCode();
}

} // namespace

class tst_SafeHtml : public QObject
{
    Q_OBJECT

private slots:
    void nullAndEmpty()
    {
        // Null stays null and empty stays empty. QCOMPARE treats a null and an empty QString as
        // equal, so the difference needs the isNull() checks, and the comparisons below only show
        // that the result has no characters.
        QVERIFY(sanitizeHtml(QString()).isNull());
        QVERIFY(resolveHtmlUrls(QString(), Base).isNull());
        QVERIFY(!sanitizeHtml(QStringLiteral("")).isNull());
        QCOMPARE(sanitizeHtml(QStringLiteral("")), QString());
        QCOMPARE(sanitizeHtml(QStringLiteral("<script>x</script>")), QString());
    }

    void sanitize_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");

        // Harmless structure and text stay, written back well-formed.
        QTest::newRow("plain text") << "Tom & Jerry <3" << "Tom &amp; Jerry &lt;3";
        // A p start tag closes an open p, so the output has two siblings and not one paragraph
        // inside the other.
        QTest::newRow("paragraphs") << "<p>One<p>Two" << "<p>One</p><p>Two</p>";
        QTest::newRow("formatting") << "<B>bold</B> <em class=x>em</em>" << "<b>bold</b> <em class=\"x\">em</em>";
        QTest::newRow("void elements") << "a<br>b<hr>" << "a<br/>b<hr/>";
        // The tbody and tr come from the HTML parser, which adds them when a cell stands directly
        // in a table.
        QTest::newRow("table") << "<table><td>c" << "<table><tbody><tr><td>c</td></tr></tbody></table>";
        QTest::newRow("image") << "<img src=\"http://i.example/a.png\" alt=\"A\" onerror=\"x()\">"
                               << "<img src=\"http://i.example/a.png\" alt=\"A\"/>";
        // An element that is not known loses its tags but keeps its content, unlike the script,
        // form or svg rows below, where the content goes too.
        QTest::newRow("unknown element gives way") << "<custom-tag>kept</custom-tag><center>c</center>"
                                                   << "kept<center>c</center>";
        QTest::newRow("comment") << "a<!-- <script>x</script> -->b" << "ab";
        // A no-break space is written back as an entity, and quotes in text stay bare. In an
        // attribute value they are escaped, as the row "quote in value" shows.
        QTest::newRow("nbsp and quotes") << "a&nbsp;\"b\"" << "a&nbsp;\"b\"";

        // What runs or loads goes with its content.
        QTest::newRow("script") << "a<script>alert(1)</script>b" << "ab";
        QTest::newRow("style element") << "<style>p{}</style>x" << "x";
        QTest::newRow("iframe") << "<iframe src=http://e/></iframe>x" << "x";
        QTest::newRow("object and embed") << "<object data=x><param name=a></object><embed src=y>z" << "z";
        QTest::newRow("form") << "<form action=/p><input name=q><button>Go</button></form>after" << "after";
        QTest::newRow("meta and link") << "<meta http-equiv=refresh content=0><link rel=stylesheet href=s>t" << "t";
        QTest::newRow("svg") << "<svg><script>x</script><text>t</text></svg>after" << "after";
        QTest::newRow("math") << "<math><mi>x</mi></math>after" << "after";
        QTest::newRow("template") << "<template><img src=x></template>t" << "t";
        // The content of noscript is parsed as markup, as in a browser without scripting, and then
        // sanitised in the ordinary way. The noscript tags themselves do not appear in the output.
        QTest::newRow("noscript keeps its fallback") << "<noscript><img src=\"http://e/i.png\"></noscript>"
                                                     << "<img src=\"http://e/i.png\"/>";

        // Attributes and URLs.
        QTest::newRow("event handlers") << "<p onclick=x ONMOUSEOVER=y title=t>p</p>" << "<p title=\"t\">p</p>";
        QTest::newRow("javascript link") << "<a href=\"javascript:alert(1)\">x</a>" << "<a>x</a>";
        // The reference decodes to a tab. Browsers drop tabs and line breaks from a URL before
        // they read its scheme, so this is a javascript link although the string does not contain
        // that word whole. The next row does the same with a raw line break.
        QTest::newRow("entity in scheme") << "<a href=\"jav&#x09;ascript:alert(1)\">x</a>" << "<a>x</a>";
        QTest::newRow("newline in scheme") << "<a href=\"java\nscript:alert(1)\">x</a>" << "<a>x</a>";
        // Browsers also strip control characters and spaces from the start of a URL, so the scheme
        // check has to look past them.
        QTest::newRow("leading control") << "<a href=\"&#x01; javascript:alert(1)\">x</a>" << "<a>x</a>";
        QTest::newRow("upper case scheme") << "<a href=\"JaVaScRiPt:alert(1)\">x</a>" << "<a>x</a>";
        QTest::newRow("vbscript") << "<a href=\"vbscript:msgbox\">x</a>" << "<a>x</a>";
        QTest::newRow("data link") << "<a href=\"data:text/html,<script>x</script>\">x</a>" << "<a>x</a>";
        // Data URLs are refused by default, and a PNG in the src of an img is let through. The two
        // rows below mark the edges of that exception: SVG is refused because it can carry script,
        // and the same PNG is refused as a link.
        QTest::newRow("data image") << "<img src=\"data:image/png;base64,AAAA\">"
                                    << "<img src=\"data:image/png;base64,AAAA\"/>";
        QTest::newRow("data svg image") << "<img src=\"data:image/svg+xml;base64,AAAA\">" << "<img/>";
        QTest::newRow("data image outside img") << "<a href=\"data:image/png;base64,AAAA\">x</a>" << "<a>x</a>";
        // An absolute URL is not normalised: the upper case scheme and the %20 stay. The ampersand
        // is decoded by the parser and escaped again by the writer, so it looks the same on both
        // sides.
        QTest::newRow("absolute link as written") << "<a href=\"HTTPS://e.example/a%20b?c=1&amp;d\">x</a>"
                                                  << "<a href=\"HTTPS://e.example/a%20b?c=1&amp;d\">x</a>";
        QTest::newRow("mailto") << "<a href=\"mailto:a@b.example\">m</a>" << "<a href=\"mailto:a@b.example\">m</a>";
        // From /blog/post/ the two dots lead up to /blog/, and the query and fragment are carried
        // over. The leading slash of the image starts again at the host.
        QTest::newRow("relative resolved") << "<a href=\"../x?y#z\">x</a><img src=/i.png>"
                                           << "<a href=\"http://example.org/blog/x?y#z\">x</a>"
                                              "<img src=\"http://example.org/i.png\"/>";
        // A link to a bare fragment is resolved like any other relative link, so it points into
        // the page at Base and not into the page that shows the output.
        QTest::newRow("id and name dropped") << "<a id=x name=y href=\"#top\">t</a>"
                                             << "<a href=\"http://example.org/blog/post/#top\">t</a>";
        // Angle brackets are escaped inside attribute values as well as quotes. The value then
        // holds nothing that could pass for a tag if the output were read under other parsing
        // rules.
        QTest::newRow("quote in value") << "<p title='a\"b<c>'>p</p>" << "<p title=\"a&quot;b&lt;c&gt;\">p</p>";

        // Style attributes keep plain presentational declarations only.
        QTest::newRow("style kept") << "<p style=\"color: red; FONT-WEIGHT: bold\">p</p>"
                                    << "<p style=\"color: red; font-weight: bold\">p</p>";
        // One bad declaration costs only itself, and its neighbours stay.
        QTest::newRow("style url") << "<p style=\"background: url(javascript:x); color: red\">p</p>"
                                   << "<p style=\"color: red\">p</p>";
        // When no declaration is left, the style attribute goes too and is not written empty.
        QTest::newRow("style expression") << "<p style=\"width: expression(alert(1))\">p</p>" << "<p>p</p>";
        // The at-rule is dropped up to its semicolon, and reading goes on with the declaration
        // after it.
        QTest::newRow("style import") << "<p style=\"@import 'x'; color: blue\">p</p>"
                                      << "<p style=\"color: blue\">p</p>";
        // In CSS, a backslash and 75 is the letter u, and the space after it ends the escape, so
        // the value reads as url(x). A search for the plain word url would not find it.
        QTest::newRow("style escape") << "<p style=\"color: \\75 rl(x)\">p</p>" << "<p>p</p>";
        QTest::newRow("style position") << "<p style=\"position: fixed; top: 0\">p</p>" << "<p>p</p>";
        // Parentheses alone do not rule a value out: rgb() is kept where url() and expression()
        // are refused.
        QTest::newRow("style rgb") << "<p style=\"color: rgb(1, 2, 3)\">p</p>"
                                   << "<p style=\"color: rgb(1, 2, 3)\">p</p>";

        // Markup that a browser reads differently from how it looks.
        QTest::newRow("unclosed tags") << "<div><b>bold<i>both" << "<div><b>bold<i>both</i></b></div>";
        // The quote closes only at the end, so the handler's text is part of the address and no
        // attribute at all. Keeping it is right as long as the value is quoted again on output.
        QTest::newRow("broken quoting") << "<img src=\"http://e/i.png onerror=alert(1)//\">"
                                        << "<img src=\"http://e/i.png onerror=alert(1)//\"/>";
        // Without quotes the value ends at the space, so here onerror is a real attribute and is
        // dropped. Compare the row above.
        QTest::newRow("unquoted handler") << "<img src=x.png onerror=alert(1)>"
                                          << "<img src=\"http://example.org/blog/post/x.png\"/>";
        // HTML takes the opener with a bracket right behind it for a complete, empty comment. The
        // script is therefore live markup and is removed, and the last three characters are text.
        QTest::newRow("comment hiding markup") << "<!--><script>alert(1)</script>-->" << "--&gt;";
        // A question mark after the opening bracket starts a comment that ends at the first
        // closing bracket, here the one of the script tag. No script element is opened, so the
        // call is left as harmless text and the script end tag is ignored.
        QTest::newRow("bogus comment") << "<? <script>alert(1)</script> ?>x" << "alert(1) ?&gt;x";
        // Parsed without scripting, the whole string is one title value. A browser with scripting
        // reads noscript as raw text and would end it at the end tag inside the title, which would
        // bring the img to life. Escaped brackets and the missing noscript tags rule that out.
        QTest::newRow("noscript title") << "<noscript><p title=\"</noscript><img src=x onerror=alert(1)>\">"
                                        << "<p title=\"&lt;/noscript&gt;&lt;img src=x onerror=alert(1)&gt;\"></p>";
        // A p start tag cannot stay inside svg or math. The parser closes all three open foreign
        // elements first, so the paragraph ends up beside them and survives their removal.
        QTest::newRow("nested svg and math") << "<svg><math><svg><p>breaks out</p></svg></math></svg>"
                                             << "<p>breaks out</p>";
        QTest::newRow("textarea text") << "<textarea><script>x</script></textarea>ok" << "ok";
        QTest::newRow("head content") << "<style>p{}</style><title>t</title><base href=//e/>text" << "text";
        QTest::newRow("paragraph leaves svg") << "<svg><p>text</p></svg>" << "<p>text</p>";
        // The content of xmp is raw text, so there is no img element in it. The text goes with the
        // element.
        QTest::newRow("xmp raw text") << "<xmp><img src=x onerror=y></xmp>" << "";
    }

    // Besides the exact output, each row is checked for executable parts and put through a second
    // pass. That pass uses the same Base; relative links were made absolute in the first one, so
    // it has nothing left to resolve.
    void sanitize()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        const QString safe = sanitizeHtml(html, Base);
        QCOMPARE(safe, expected);
        QCOMPARE(OrvaneTest::executableParts(safe), QStringList());
        // Safe output reads back as itself: nothing changes meaning when it is parsed again.
        QCOMPARE(sanitizeHtml(safe, Base), safe);
    }

    void hostile_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("survives");
        // The markup itself, cut to 60 characters, labels the row in a failure report.
        for (const auto &row : hostileHtml())
            QTest::newRow(qPrintable(row.first.left(60))) << row.first << row.second;
    }

    // Only the surviving text is compared here, not the tags around it, so a sample does not have
    // to spell out the exact markup that comes back.
    void hostile()
    {
        QFETCH(QString, html);
        QFETCH(QString, survives);
        const QString safe = sanitizeHtml(html, Base);
        QCOMPARE(OrvaneTest::executableParts(safe), QStringList());
        QCOMPARE(OrvaneTest::htmlText(safe), survives);
    }

    // A browser-grade parser of another make reads the output as the tests' own check does.
    void readBackByHtml5lib()
    {
        QStringList outputs;
        for (const auto &row : hostileHtml())
            outputs << sanitizeHtml(row.first, Base);
        QByteArray said;
        const int found = readByHtml5lib(outputs, &said);
        if (found == 77)
            QSKIP("html5lib is not installed (Debian python3-html5lib)");
        // Exit code 0 stands for nothing executable found. Any other code, including the -1 of a
        // timeout, fails here and shows what the script printed.
        QVERIFY2(found == 0, said.constData());
        // The check is live: what went in unsanitised is found.
        QStringList raw;
        for (const auto &row : hostileHtml())
            raw << row.first;
        // This run replaces the contents of said, so the line count below belongs to the raw
        // samples. An exit code of 1 is the script's report of a finding.
        QCOMPARE(readByHtml5lib(raw, &said), 1);
        // With 36 samples at least 18 lines are asked for. Not all of them can be found: the img
        // inside a comment and the script after plaintext, for example, are not live even in the
        // raw markup.
        QVERIFY(said.count('\n') >= hostileHtml().size() / 2);
    }

    // Every input fuzz_safehtml found a fault with, checked as the fuzzer checks.
    void fuzzRegressions_data()
    {
        // Base64 keeps the exact bytes of each input, whatever they are, out of reach of editors
        // and source encodings. Labels need not be unique: min-sele is used four times, so a
        // failure under that name does not say which row it was.
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("0883b50e") << QByteArray::fromBase64("PHBwYXNzPXhrVG9tICZhbXA7IDyevEplaz15PiBicmNzZXQ9ImNsaWNsaWNrPWI8c3Bhbj4=");
        QTest::newRow("08c49154") << QByteArray::fromBase64("PHA8L3RkPiBjPHM=");
        QTest::newRow("0d050046") << QByteArray::fromBase64("PHNjb2zvdmc+PG2BdGg+JiN4MTA7czx0YWJscz07");
        QTest::newRow("2f716592") << QByteArray::fromBase64("PHAgY2xhbWcgc3Jjc2V0PSJwIS1nLG7T3DEsIGI8L3NjcmlwdD7ccCEtZyxu09zf2XAsIN/ZeCxkYXRhOmllIGIsCiAKPQoKCgoKCgoKCisKCgoKAgosIGIgMCwgYtxwIS1nLG7T3N/ZeCwg39l4LCBiLCAKCjJkbGU8Zm9ybdx4Ij4=");
        QTest::newRow("5646e925") << QByteArray::fromBase64("PDxsaT4lvjx0YWJsZT5bdGg+PDxsaT4lvjx0YWJsZT48dGg+PHC+PHC+PHThYjplPjx0ZD48cCBjbGE8Ys8+SnJlPHN0eWxlPjw=");
        QTest::newRow("605b685d") << QByteArray::fromBase64("YyJsZT48dGQ+PDx0cz5jImxlPjx0irw+PHRkPjw8dHI+Y3A+PHQpYyJsYyJsZT48PDx0cj5jcD48dGMiPHRyPmNwPjx0KWMibGMibGU+PDw8dHI+Y3A+PHRjImxlPjx0ZD48PHRyPmMibGU+PHSKPDxlPjx0aD50YWIlviZBYWK+PHRiP748dGFibGw+JT++PHRhYr48dGxlPjx0ZD48PHRyPmMibGU+PHR2ST48dGQ+PDx0cj5jcD48dGMibGU+PHRkPjw8dHJ0ijw8ZT48dGg+dGFiJb4mdGFivjx0Yj9sZT48dGQ+PDx0cj5jImxlPjx0ijw8ZT48dGg+dGFiJb4mQWFivjx0Yj++PHRhYmxsPiU/vjx0YWK+PHRsZT48dGQ+PDx0cj5jImxlPjx0dkk+PHRkPjw8dHI+Y3A+PHRjImxlPjx0ZD48PHRydIo8PGU+PHRoPnRhYiW+JnRhYr48dGI/vjx0YWJsbD4lP748dGFivjx0bGU+PHRkPjw8dHI+YyJsZT48dHZJPjx0ZD48PHRyPmNwPjx0YyJsZT48dGQ+PDx0cj5jImx0ZD48PHQ8cD5lPjx0irw8Pw==");
        QTest::newRow("6a24a75e") << QByteArray::fromBase64("PHN2Zz48PnRkPjxzdHlsZT4+PHN0eWxlPjw8bT5sZSdjsXQ+PHRleHRhcmV+PjwvZG12PmFpbnRleHQ+dGQ+PHN0eWxlPj48c3N2Zz48bWF0aD48cGxleHQ+dGQ+PHN0eWxlPj48c3R5bGU+PDxmb3JtPmxldD48dGV4dGFyZWE+PC9kbXY+YWludGV4dD50ZD48c3R5bGU+PjxzdHlsZT48PGZvcm0+bGUnYzwvcD5leHRhcmVhPjwvZG10eWxl4ODg4ODg4OBtYXRoPjxwbGV4dD50ZD48c3R5bGU+PjxzdHlsZT48PG0+bGUnY7F0Pjx0ZXh0YXJlfj48L2Rtdj5haW50ZXh0PnRkPjxzdHlsZT4+PHNzdmc+PG1hdGg+PHBsZXh0PnRkPjxzdHlsZT4+PHN0eWxlPjw8Zm9ybT5sZXQ+PHRleHRhcmVhPjwvZG12PmFpbnRleHQ+dGQ+PHN0eWxlPj48c3R5bGU+PDxmb3JtPmxlJ2M8L3A+ZXh0YXJlYT48L2RtdHlsZeDg4ODg4ODg4ODgPjw8Zm9ybT5sZSdjdD48dGV4dGFyZWE+PC9kbXY+");
        QTest::newRow("7f48e2f2") << QByteArray::fromBase64("PHBjaiBhc2xhdmFzY3J6cHQ6cDs8cCBzbGE9c2N4a1RvbSAmYW1wOyA8aXk+ICA=");
        QTest::newRow("87aa407a") << QByteArray::fromBase64("PHN2ZzxidXR0b24+Pjxzdmc+PGRsZTxmb3JtPj48L3A+Zz48dGl0b2U+cD48dEMibGU+PHRkPjxzdHlsZT48ZGF0YW9ybT4+PC9wPmc+PHRpdG9lPnA+PHRDImxlPjx0ZD48c3R5bGU+PGRhdGE6aWU+PHQmPjxzdG9sZT48bGU8ZSY+LzwvUD4+PjxkYXRhOmllPjx0ZT5wPjx0QyJzOmllPjx0Jj48c3RvbGU+PGxlPGUmPi88L1A+Pj48ZGF0YTppZT48dGU+cD48dEMicz48c3RvbGU+PGRpbWU+");
        QTest::newRow("9ba5aa06") << QByteArray::fromBase64("PHN2Z3I+YyJsZT48dIq8Pjx0ZD48PHRyPmNwPjx0YyJsZT48dGQ+ImxlPjx0irw+PHRkPjw8dHI+Y3A+Y3A+PHRjImxlPjx0ZD48PHRyPmMibGVsZT48dIo+PHRjImxlPjx0ZD48dIq8Pjx0ZD48PHRyPmNwPjx0YyJsZS48dGQ+PDx0cj5jIjx0cj5jcD48dGMibGVocmVmPjx0ZD4ibGU+PHSKvD48dGQ+PDx0cj5jcD48dGMibGU+PHRkPjx0irw+PHRkPjw8dHI+Y3A+PmMibGU+PHSKvD48dGQ+PDx0cj5jcD48dGMibGU+PHRkPiJsZT48dIq8Pjx0ZD48PHRyPmNwPjx0YyJsZT48dGQ+PHSKvD48dGQ+PDx0cj5jcD48dGMibGUuPHRkPjw8dHI+YyI8dHI+Y3A+PHRjImxlaHJlZj48dGQ+ImxlPjx0irw+PHRkPjw8dHI+Y3A+PHRjImxlPjx0ZD48dIq8Pjx0ZD48PHRyPmNwPjx0YyJsZT48dGQ+PDx0cj5jImxlbGU+PHSKvDx0YyJsZT48dGQ+PDx0cj5jImxlbGU+PHSKvA==");
        QTest::newRow("9ba7ed8a") << QByteArray::fromBase64("/2w8L11hPjxpbWcgc3Jjc2V0PSJhExMTEzwvPngwgCwsLD0sLCwsLCwsLCwsLCwtLCwtLCwsLDEsLCwsLCwsLGRhdGE6aWNzZXQ9ImETExMTPC8+eDCALCwsPSwsLCwsLCwsLCwsLC0sLC0sbWFnZS9wbmcs");
        QTest::newRow("a9e4d1ef") << QByteArray::fromBase64("PHN2Z3I+YyKKvD48emQ+PDx0cj5jLWlwbjI+PHRkPjw8dHI+PD48dGMibGU+PHRkPjw8dHI+YyJsZT48dIoyPjwhISEhISEhISEhISFjcD48dGMibGU+PHRkPjw8dHI+YyJsZT48dIoyPjw+PHRjImxlPjx0ZD48PHRyPmM+PDx0cj5jcD48dGMibGU+PHRkPjw8dHI+PCEhISEhISEhISEhISEhISEhISEhISF0ZD48PHRyPjwvdHI+Yzx1CTFjLWlwPjw+QTxwPnJ5PGI8PG9wdGlvbj48PHRyPmNwPjx0ZD48PHRyPmMibGU+PHSKMj48dGQ+PDx0cj48Pjx0YyJsZT48dGQ+PDx0cj5jImxlPjx0ijI+PCEhISEhISEhISEhIWNwPjx0YyJsZT48dGQ+PDx0cj5jImxlPjx0ijI+PD48dGMibGU+PHRkPjw8dHI+YyJsZT48dIq8");
        QTest::newRow("b42f6ee4") << QByteArray::fromBase64("PHAgY2y1cCBjbGFzcz0mI3gxODsmYW1wOyA8Yj5KZXJyeTwiIG9uY2xpY2s9eT4vIG9wOyA8Yj5KZXJyeTxhIGg+");
        QTest::newRow("c5592099") << QByteArray::fromBase64("/2w8L11hPjxpbWcgc3Jjc2V0PSJhExMTExMTExMTExMmI3gxODsgYiAsLCz///+/////LCwsLCxkYXRhOmBpZSwsIj4=");
        QTest::newRow("d08f59e2") << QByteArray::fromBase64("PL48dGFibGU+PHRoPjw8bGk+Jb5kZTx0YWJsZT5hYmxlPHNlbGVjdD4+PHRoPjw8bGk+Jb5kZTx0YWJsZT48dGg+Pjw8dGFibGU+PHRoPjxwbGk+Jb48dGFibGU+PHRoPj48PHRhYmxlPjx0aD48cGxpPiW+PHRhYmxlPjx0aD48cL48cD48PCt0PHA+c3R5bA==");
        QTest::newRow("d1d4f76f") << QByteArray::fromBase64("PL48dGFibGU+PHRoPjw8bGk+Jb5kZTx0YWJsZT5hYmxlPjx0aD48PHNlbGVjdD48dGFibGU+PHRoPj48PHRhYmxlPjx0aD48cGxpPiW+PHRhYmxlPjx0aD4+PDx0YWJsIG9uZXJyb3I9aT4lvjx0YWJsZT48dGg+PHC+PHA+PDwrdDxBPnN0eWw=");
        QTest::newRow("e515f35a") << QByteArray::fromBase64("PHN2Zz48ZGxlPGZvcm0+PjwvcD5nPjx0aXRvZT5wPjx0QyJsZT48dGQ+PHN0eWxlPjxkYXRhOmllPjx0Jj48c3RvbGU+PGxlPjxkYXQ8ZGk8dGVtcGxhdGU+aWU+PHRlPnA+PHRDImZvcm0+PjwvcD5nPjx0aXRvZT5wPjx0QyJsZT48dGQ+PHN0eWxlPjxkYXRhOmllPjx0Jj48c3RvbGU+PGxlPjxkYXQ8ZGk8dGVtcGxhdGU+aWU+PHRlPnA+PHRDInM/PHN0ZT48dGQ+PHN0cz88c3RlPjx0ZD48c3R5");
        QTest::newRow("min-4dca") << QByteArray::fromBase64("PHN2Zz48eG1wPjx4bXA+PHg+PGQ+PHI+PC94bXAvPjxlPjxkPjxyPjxyPjwveG1wLz48eG1wPjxlPjxkPjxyPjwveG1wLz48ZT48dD48cj6K");
        QTest::newRow("min-c3e7") << QByteArray::fromBase64("PHY+PHA+PGc+PHRlbXBsYXRlPjx0ZD48c2VsZWN0Pjx0YWJsZT48dGg+PGk+PHRhYmxlPjx0aD48dj48cD48Yj5p");
        QTest::newRow("min-drop") << QByteArray::fromBase64("PGU+PHQ+PGU+PHA+PGU+PGU+PDxwPmU+PDx0PmU+PDx0PmU+PDxwPmU+PDx0PmU+PDxwPmU+PDx0PmU+PDxwPmU+PDx0PmU+PDxwPmU+PDx0PmU+dA==");
        QTest::newRow("min-sele") << QByteArray::fromBase64("PGw+PHRhYmxlPjxzZWxlY3Q+PHRkPjxhPjxnPjxkPjxnPjxnPjxnPjxnPjxnPjxnPjxnPjxnPjxnPmc=");
        QTest::newRow("min-sele") << QByteArray::fromBase64("PGk+PHRhYmxlPjxzZWxlY3Q+PHRkPjxuPjxnPjxuPjxuPjxnPjxuPjxnPjxuPjxnPjxvPjxnPjxuPj8=");
        QTest::newRow("min-sele") << QByteArray::fromBase64("PHM+PHRhYmxlPjxzZWxlY3Q+PHRkPjxnPjx0PjxnPjxsPjxnPjx0PjxnPjxsPjxnPjxuPjxnPjxuPnQ=");
        QTest::newRow("min-sele") << QByteArray::fromBase64("PHQ+PHRlbXBsYXRlPjx0aD48c2VsZWN0Pjx0aD48cj48Yj48aD48aD48aD48bT48aT48bT48aT48bT48aD48aD48bT48aD48");
        QTest::newRow("min-svg-") << QByteArray::fromBase64("PHN2Zz48Zj48L3A+PHQ+PGw+PGQ+PHN0eWxlPjxkPjx0PjxvPjxlPjxkPjxlPjx0PjxlPjxlPjxzPD48dD5z");
        QTest::newRow("min-td-b") << QByteArray::fromBase64("PHRkPjxlPjxsPjx0ZD48dD48ZT48dGQ+PHI+PGU+PHRkPjxyPjx0Pjx0ZD48dD48dD48dGQ+PHQ+PHQ+PHRkPjx0Pjx0PjxiPjxiPjxwPjw=");
        QTest::newRow("min-unkn") << QByteArray::fromBase64("PHM+PGc+PGc+PG8+PGw+PGg+PC9nPjxnPjxvPjxnZz48bz48L2c+PGc+PG8+PG8+PGdnPjwvZz48Zz48Zz48YT48bz48L2c+PGc+PG8+PG8+AQ==");
    }

    void fuzzRegressions()
    {
        QFETCH(QByteArray, input);
        // Bytes that are not valid UTF-8 become replacement characters here, so the sanitiser is
        // given well-formed text whatever the row holds.
        const QString html = QString::fromUtf8(input);
        const QString safe = sanitizeHtml(html, Base);
        QCOMPARE(OrvaneTest::executableParts(safe), QStringList());
        // A second pass must leave the readable text alone. This is weaker than the check in
        // sanitize(), which wants the whole markup back unchanged.
        QCOMPARE(OrvaneTest::htmlText(sanitizeHtml(safe, Base)), OrvaneTest::htmlText(safe));
        // The limits are set very low so that inputs this short can run into them. With 6 and 3
        // the bound below is 2 * 6 + 3 + 3 = 18 levels. The tree is built from the raw input, not
        // from the sanitised output.
        HtmlNestingLimits limits;
        limits.maxDepth = 6;
        limits.maxOpenFormatting = 3;
        QVERIFY(htmlTreeDepth(HtmlFragment(html, limits).root()) <= 2 * limits.maxDepth + limits.maxOpenFormatting + 3);
    }

    // With no base, a relative link is left as it was written. A base with a javascript or file
    // scheme is treated as if there were none, so it is not joined to the link.
    void relativeUrlsWithoutBase()
    {
        QCOMPARE(sanitizeHtml(QStringLiteral("<a href=\"../x\">x</a>")), QStringLiteral("<a href=\"../x\">x</a>"));
        // A base that is itself no safe place does not make relative links executable, nor one
        // to a local file.
        QCOMPARE(sanitizeHtml(QStringLiteral("<a href=\"x\">x</a>"), QUrl(QStringLiteral("javascript:alert(1)"))),
                 QStringLiteral("<a href=\"x\">x</a>"));
        QCOMPARE(sanitizeHtml(QStringLiteral("<img src=\"i.png\">"), QUrl(QStringLiteral("file:///home/u/feed.xml"))),
                 QStringLiteral("<img src=\"i.png\"/>"));
    }

    void resolve_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        // Resolving removes nothing. The form and the video keep their place here, and in the
        // "scripts stay" row below so do a script, a handler and a javascript link. Markup from
        // outside still needs sanitizeHtml().
        QTest::newRow("every url attribute")
            << "<a href=a>1</a><img src=b longdesc=c><video poster=d src=e></video><q cite=f>q</q>"
               "<form action=g></form><table background=h></table>"
            << "<a href=\"http://example.org/blog/post/a\">1</a><img src=\"http://example.org/blog/post/b\" "
               "longdesc=\"http://example.org/blog/post/c\"/><video poster=\"http://example.org/blog/post/d\" "
               "src=\"http://example.org/blog/post/e\"></video><q cite=\"http://example.org/blog/post/f\">q</q>"
               "<form action=\"http://example.org/blog/post/g\"></form>"
               "<table background=\"http://example.org/blog/post/h\"></table>";
        // Each form keeps a different part of the base: two slashes keep only the scheme, one
        // slash keeps scheme and host, and a bare query keeps the path as well.
        QTest::newRow("rfc 3986 forms") << "<a href=\"//cdn.example/x\">1</a><a href=\"/root\">2</a><a href=\"?q\">3</a>"
                                        << "<a href=\"http://cdn.example/x\">1</a>"
                                           "<a href=\"http://example.org/root\">2</a>"
                                           "<a href=\"http://example.org/blog/post/?q\">3</a>";
        // Each candidate is resolved separately and keeps its descriptor. The list is joined again
        // with a comma and a space, even where the input had only a comma.
        QTest::newRow("srcset") << "<img srcset=\"a.png 1x, /b.png 2x,http://c.example/c.png 3x\">"
                                << "<img srcset=\"http://example.org/blog/post/a.png 1x, "
                                   "http://example.org/b.png 2x, http://c.example/c.png 3x\"/>";
        // Script content is raw text in HTML, so the less-than sign must be written back
        // unescaped. An entity there would not be decoded and would break the script.
        QTest::newRow("scripts stay, unresolved schemes as written")
            << "<script>if (a < b) x();</script><a href=\"javascript:x()\" onclick=\"y()\">j</a>"
            << "<script>if (a < b) x();</script><a href=\"javascript:x()\" onclick=\"y()\">j</a>";
        // The attribute keeps its xlink prefix when written back, although the parser treats it as
        // a namespaced name inside svg.
        QTest::newRow("svg link") << "<svg><a xlink:href=\"p\"><text>t</text></a></svg>"
                                  << "<svg><a xlink:href=\"http://example.org/blog/post/p\"><text>t</text></a></svg>";
    }

    void resolve()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        QCOMPARE(resolveHtmlUrls(html, Base), expected);
    }

    void srcsetIsSanitized()
    {
        // A refused candidate is dropped together with its descriptor, and the others remain. The
        // PNG data URL, which the src of an img may hold, is refused here.
        QCOMPARE(HtmlPolicy::rewriteSrcset(QStringLiteral("javascript:x 1x, ok.png 2x, data:image/png,AA 3x"), Base, true),
                 QStringLiteral("http://example.org/blog/post/ok.png 2x"));
        // The comma inside the parentheses belongs to the descriptor and does not end the
        // candidate. With an empty base the relative address stays as it is.
        QCOMPARE(HtmlPolicy::rewriteSrcset(QStringLiteral("a.png (max-width: 1, 2) 1x"), QUrl(), true),
                 QStringLiteral("a.png (max-width: 1, 2) 1x"));
    }

    void ordinaryHtmlPassesTheGuardUnchanged_data()
    {
        QTest::addColumn<QString>("html");
        // The missing end tags of p, li, tr and td are ordinary HTML and must not be counted as
        // ever deeper nesting. The div end tag inside the script is part of a string and closes
        // nothing.
        QTest::newRow("article") << "<div class=a><p>One <b>two</b><p>three<ul><li>a<li>b</ul><table><tr><td>1<td>2"
                                    "<tr><td>3</table><!-- c --><script>if (a<b) x('</div>')</script></div>";
        QTest::newRow("attributes with markup") << "<a title=\"<div>\" href='</p>'>x</a>";
        // The input ends inside an attribute value. The guard must pass on the unfinished tag and
        // neither drop nor complete it.
        QTest::newRow("cut off") << "<p>text <a href=\"x";
    }

    // The guard works on UTF-8 bytes, so the text is converted there and back. The comparison is
    // exact: below the limits not one character may change.
    void ordinaryHtmlPassesTheGuardUnchanged()
    {
        QFETCH(QString, html);
        QCOMPARE(QString::fromUtf8(boundHtmlNesting(html.toUtf8())), html);
    }

    void nestingIsBounded_data()
    {
        QTest::addColumn<QByteArray>("unit");
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("div") << QByteArray("<div>") << QByteArray();
        QTest::newRow("span") << QByteArray("<span>") << QByteArray();
        QTest::newRow("formatting") << QByteArray("<b><i>") << QByteArray();
        // An end tag for p does not finish the b, i and u left open in it. The parser remembers
        // them and opens them again at the next text or inline tag. The tail adds text after the
        // last end tag, which triggers this once more.
        QTest::newRow("formatting in blocks") << QByteArray("<p><b x=1><i y=2><u z=3></p>") << QByteArray("t");
        QTest::newRow("stray end tags") << QByteArray("<div></x><span></div>") << QByteArray();
        // The span end tag meets the open div first and is ignored, so each copy leaves two more
        // elements open. A guard that simply matched start and end tags would count one.
        QTest::newRow("span around div") << QByteArray("<span><div></span>") << QByteArray();
        // The ul stands between the end tag and its li, so the end tag has no effect and the next
        // li opens inside the list.
        QTest::newRow("list in item") << QByteArray("<li><ul></li>") << QByteArray();
        // The form end tag takes only the form off the stack of open elements. The div stays open,
        // and the next copy goes inside it.
        QTest::newRow("form") << QByteArray("<form><div></form>") << QByteArray();
        QTest::newRow("table cells") << QByteArray("<table><tr><td>") << QByteArray();
        QTest::newRow("svg") << QByteArray("<svg><g>") << QByteArray();
        QTest::newRow("paragraphs in svg") << QByteArray("<svg><p>") << QByteArray();
        // Inside foreignObject the parser is back to HTML rules, so the div stays there and does
        // not break out as the p in the row above does.
        QTest::newRow("svg in html in svg") << QByteArray("<svg><foreignObject><div>") << QByteArray();
        QTest::newRow("math") << QByteArray("<math><mi>") << QByteArray();
        // The div end tag is only text in the textarea, so the div stays open and each copy nests
        // one level deeper.
        QTest::newRow("textarea") << QByteArray("<div><textarea></div></textarea>") << QByteArray();
        // After a comment opener and a second script tag, the first script end tag closes only the
        // inner level. The div end tag is then still script text, and the last tag ends the
        // element, so the div stays open.
        QTest::newRow("script escape") << QByteArray("<div><script><!--<script></script></div></script>")
                                       << QByteArray();
        // If the parser ignores style inside select, the opener starts a real comment that
        // swallows the three end tags; otherwise it is raw text of the style. The guard has to
        // hold the bound in either reading.
        QTest::newRow("select") << QByteArray("<div><select><style><!--</style></select></div>-->")
                                << QByteArray();
        // A misnested b makes the parser split it and put a copy inside the div, so the end tag
        // does not undo the nesting.
        QTest::newRow("furthest block") << QByteArray("<b><div></b>") << QByteArray();
    }

    void nestingIsBounded()
    {
        // Deep enough that an unbounded parse would take minutes.
        QFETCH(QByteArray, unit);
        QFETCH(QByteArray, tail);
        const QByteArray html = unit.repeated(40000) + tail;
        const HtmlNestingLimits limits;
        // No limits are passed here, so the tree is held to a bound worked out from a default
        // HtmlNestingLimits. The fragment's own defaults must agree with that.
        const HtmlFragment fragment(QString::fromUtf8(html));
        QVERIFY(htmlTreeDepth(fragment.root()) <= 2 * limits.maxDepth + limits.maxOpenFormatting + 3);
        QCOMPARE(OrvaneTest::executableParts(sanitizeHtml(QString::fromUtf8(html))), QStringList());
    }

    void tenMegabytesOfNesting()
    {
        // The unit has 11 characters and is repeated 953250 times, which comes to just under 10
        // MiB of characters.
        const QString html = QStringLiteral("<div><span>").repeated(10 * 1024 * 1024 / 11) + QStringLiteral("end");
        const QString safe = sanitizeHtml(html);
        QVERIFY(safe.contains(QLatin1String("end")));
        // A div and span pair with its end tags takes 24 characters, so at most 833 pairs fit
        // under this size. Tags beyond the limit must therefore vanish and not be written out side
        // by side, while the text at the very end is kept.
        QVERIFY(safe.size() < 20000);
    }

    void manyAttributes()
    {
        QString html = QStringLiteral("<p");
        for (int i = 0; i < 100000; ++i)
            html += QStringLiteral(" a%1").arg(i);
        html += QStringLiteral(">text");
        // A tag with this many attributes is lost as a whole, so not even an empty p comes back.
        // The text behind it stays.
        QCOMPARE(sanitizeHtml(html), QStringLiteral("text"));
    }
};

// This main sets up a QCoreApplication, so the tests need no display. The class with Q_OBJECT is
// defined in this source file, so its moc output has to be included below it.
QTEST_GUILESS_MAIN(tst_SafeHtml)
#include "tst_safehtml.moc"
