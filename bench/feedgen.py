#!/usr/bin/env python3
"""Writes realistic, deterministic feeds for the benchmark.

    feedgen.py --family rss2|atom|rdf|podcast --items N [--seed S] > feed.xml

The same family, item count and seed always give the same bytes. Items are about 1-2 KB each,
shaped like what blogs and podcasts publish: HTML content with links and entities, authors,
categories, enclosures, comment links and counts. The podcast family is RSS 2 heavy with
extensions, as podcast hosts write it: iTunes, Podcasting 2.0 and Media RSS on every episode,
about 3 KB an item.
Standard library only.
"""

import argparse
import datetime
import email.utils
import random
import sys
from xml.sax.saxutils import escape, quoteattr

FAMILIES = ("rss2", "atom", "rdf", "podcast")

WORDS = (
    "feed reader parser item channel entry model release build cache index schema query "
    "network latency storage kernel driver window widget signal slot thread queue buffer "
    "stream socket packet server client proxy request response header payload archive "
    "migration benchmark profile memory allocator pointer reference value handle record "
    "document element attribute namespace text content summary author category tag link "
    "garden kitchen bicycle mountain river weather coffee morning evening library museum "
    "concert podcast episode interview season chapter review notes journal travel photo "
    "naïve café façade über résumé déjà vu"
).split()

NAMES = ("Ada Lovelace", "Grace Hopper", "Alan Turing", "Edsger Dijkstra", "Barbara Liskov",
         "Donald Knuth", "Frances Allen", "Ken Thompson", "Margaret Hamilton", "Niklaus Wirth",
         "Søren Kierkegaard", "Zoë Martín")

TOPICS = ("Programming", "Releases", "Travel", "Food", "Music", "Science", "Podcast",
          "Open Source", "Hardware", "Notes & Links")

BASE = "https://blog.example.org"
EPOCH = datetime.datetime(2024, 3, 5, 10, 0, 0, tzinfo=datetime.timezone.utc)

NS_RSS2 = (
    'xmlns:content="http://purl.org/rss/1.0/modules/content/" '
    'xmlns:dc="http://purl.org/dc/elements/1.1/" '
    'xmlns:wfw="http://wellformedweb.org/CommentAPI/" '
    'xmlns:slash="http://purl.org/rss/1.0/modules/slash/" '
    'xmlns:itunes="http://www.itunes.com/dtds/podcast-1.0.dtd" '
    'xmlns:atom="http://www.w3.org/2005/Atom" '
    'xmlns:sy="http://purl.org/rss/1.0/modules/syndication/"')

NS_PODCAST = (
    'xmlns:content="http://purl.org/rss/1.0/modules/content/" '
    'xmlns:itunes="http://www.itunes.com/dtds/podcast-1.0.dtd" '
    'xmlns:podcast="https://podcastindex.org/namespace/1.0" '
    'xmlns:media="http://search.yahoo.com/mrss/" '
    'xmlns:atom="http://www.w3.org/2005/Atom"')

NS_RDF = (
    'xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" '
    'xmlns="http://purl.org/rss/1.0/" '
    'xmlns:dc="http://purl.org/dc/elements/1.1/" '
    'xmlns:content="http://purl.org/rss/1.0/modules/content/" '
    'xmlns:sy="http://purl.org/rss/1.0/modules/syndication/"')


class Story:
    """The facts of one item, drawn from the generator; each family writes them its own way."""

    def __init__(self, rng, index, when):
        self.index = index
        self.when = when
        self.updated = when + datetime.timedelta(minutes=rng.randrange(0, 600))
        self.title = sentence(rng, 4, 9).rstrip(".")
        if rng.random() < 0.2:
            self.title += " & more"
        self.slug = "-".join(w for w in self.title.lower().split()[:5] if w.isascii() and w.isalpha())
        self.link = "%s/%04d/%02d/%s-%d/" % (BASE, when.year, when.month, self.slug, index)
        self.author = rng.choice(NAMES)
        self.email = self.author.split()[0].lower() + "@example.org"
        self.categories = rng.sample(TOPICS, rng.randrange(1, 4))
        self.summary = sentence(rng, 15, 30)
        self.paragraphs = [paragraph(rng) for _ in range(rng.randrange(2, 5))]
        self.comments = rng.randrange(0, 40)
        self.has_enclosure = rng.random() < 0.35
        self.enclosure_length = rng.randrange(4_000_000, 90_000_000)
        self.duration = rng.randrange(300, 5400)

    def html(self):
        return "".join(self.paragraphs)

    def escaped_summary(self):
        # Summaries in the wild mostly carry a little markup of their own.
        return "<p>%s</p>" % escape(self.summary)


def sentence(rng, low, high):
    words = [rng.choice(WORDS) for _ in range(rng.randrange(low, high))]
    words[0] = words[0].capitalize()
    return " ".join(words) + "."


def paragraph(rng):
    parts = []
    for _ in range(rng.randrange(2, 4)):
        text = escape(sentence(rng, 8, 18))
        roll = rng.random()
        if roll < 0.3:
            word = rng.choice(WORDS)
            text = text.replace(" ", ' <a href="%s/tag/%s/">%s</a> ' % (BASE, word, word), 1)
        elif roll < 0.5:
            text = "<em>%s</em>" % text
        elif roll < 0.6:
            text = text + " Fish &amp; chips &#8212; &#x201C;quoted&#x201D;."
        parts.append(text)
    return "<p>%s</p>\n" % " ".join(parts)


def stories(rng, count):
    when = EPOCH
    for index in range(count, 0, -1):  # newest first, as feeds list them
        yield Story(rng, index, when)
        when -= datetime.timedelta(minutes=rng.randrange(20, 2000))


def hms(seconds):
    return "%02d:%02d:%02d" % (seconds // 3600, seconds % 3600 // 60, seconds % 60)


def iso(when):
    return when.strftime("%Y-%m-%dT%H:%M:%SZ")


def cdata(text):
    return "<![CDATA[%s]]>" % text


def rss2(rng, count, out):
    out.append('<?xml version="1.0" encoding="UTF-8"?>\n<rss version="2.0" %s>\n<channel>\n' % NS_RSS2)
    out.append(
        "<title>Example Engineering Blog</title>\n"
        '<atom:link href="%s/feed/" rel="self" type="application/rss+xml"/>\n'
        "<link>%s</link>\n"
        "<description>Notes on software, systems &amp; the odd recipe</description>\n"
        "<lastBuildDate>%s</lastBuildDate>\n"
        "<language>en-US</language>\n"
        "<copyright>© 2024 Example Engineering</copyright>\n"
        "<managingEditor>editor@example.org (The Editors)</managingEditor>\n"
        "<generator>Example Publisher 6.4</generator>\n"
        "<sy:updatePeriod>hourly</sy:updatePeriod>\n<sy:updateFrequency>1</sy:updateFrequency>\n"
        "<itunes:author>Example Engineering</itunes:author>\n<itunes:explicit>no</itunes:explicit>\n"
        "<category>Technology</category>\n"
        "<image>\n<url>%s/icon-32.png</url>\n<title>Example Engineering Blog</title>\n"
        "<link>%s</link>\n<width>32</width>\n<height>32</height>\n</image>\n"
        % (BASE, BASE, email.utils.format_datetime(EPOCH), BASE, BASE))
    for s in stories(rng, count):
        out.append("<item>\n<title>%s</title>\n<link>%s</link>\n" % (escape(s.title), s.link))
        out.append("<comments>%s#comments</comments>\n" % s.link)
        out.append("<pubDate>%s</pubDate>\n" % email.utils.format_datetime(s.when))
        out.append("<dc:creator>%s</dc:creator>\n" % cdata(s.author))
        for topic in s.categories:
            if rng.random() < 0.3:
                out.append('<category domain="%s/topics">%s</category>\n' % (BASE, cdata(topic)))
            else:
                out.append("<category>%s</category>\n" % cdata(topic))
        if s.index % 3:
            out.append('<guid isPermaLink="false">%s/?p=%d</guid>\n' % (BASE, s.index))
        else:
            out.append('<guid isPermaLink="true">%s</guid>\n' % s.link)
        if s.index % 2:
            out.append("<description>%s</description>\n" % cdata(s.escaped_summary()))
        else:
            out.append("<description>%s</description>\n" % escape(s.escaped_summary()))
        out.append("<content:encoded>%s</content:encoded>\n" % cdata(s.html()))
        out.append("<wfw:commentRss>%sfeed/</wfw:commentRss>\n" % s.link)
        out.append("<slash:comments>%d</slash:comments>\n" % s.comments)
        if s.has_enclosure:
            out.append('<enclosure url="%s/media/episode-%d.mp3" length="%d" type="audio/mpeg"/>\n'
                       % (BASE, s.index, s.enclosure_length))
            out.append("<itunes:duration>%s</itunes:duration>\n" % hms(s.duration))
        out.append("</item>\n")
    out.append("</channel>\n</rss>\n")


def podcast(rng, count, out):
    out.append('<?xml version="1.0" encoding="UTF-8"?>\n<rss version="2.0" %s>\n<channel>\n' % NS_PODCAST)
    out.append(
        "<title>Example Engineering Radio</title>\n"
        '<atom:link href="%s/podcast.xml" rel="self" type="application/rss+xml"/>\n'
        '<atom:link href="https://pubsubhubbub.appspot.com/" rel="hub"/>\n'
        "<link>%s</link>\n"
        "<description>Conversations on software, systems &amp; the odd recipe</description>\n"
        "<language>en-US</language>\n<lastBuildDate>%s</lastBuildDate>\n"
        "<itunes:author>Example Engineering</itunes:author>\n"
        "<itunes:owner>\n<itunes:name>The Editors</itunes:name>\n<itunes:email>editor@example.org</itunes:email>\n</itunes:owner>\n"
        '<itunes:image href="%s/art/show-3000.jpg"/>\n'
        '<itunes:category text="Technology"><itunes:category text="Software How-To"/></itunes:category>\n'
        '<itunes:category text="Society &amp; Culture"/>\n'
        "<itunes:explicit>false</itunes:explicit>\n<itunes:type>episodic</itunes:type>\n"
        "<itunes:keywords>software, systems, podcasts</itunes:keywords>\n"
        "<podcast:guid>4f7a3c1e-2b8d-5a90-b6c4-0d1e2f3a4b5c</podcast:guid>\n"
        '<podcast:locked owner="editor@example.org">no</podcast:locked>\n'
        '<podcast:funding url="%s/support">Support the show</podcast:funding>\n'
        '<podcast:person role="host" img="%s/people/host.jpg">Ada Lovelace</podcast:person>\n'
        % (BASE, BASE, email.utils.format_datetime(EPOCH), BASE, BASE, BASE))
    for s in stories(rng, count):
        number = s.index
        out.append("<item>\n<title>%s</title>\n<link>%s</link>\n" % (escape(s.title), s.link))
        out.append('<guid isPermaLink="false">%s/episodes/%d</guid>\n' % (BASE, number))
        out.append("<pubDate>%s</pubDate>\n" % email.utils.format_datetime(s.when))
        out.append("<description>%s</description>\n" % cdata(s.escaped_summary()))
        out.append("<content:encoded>%s</content:encoded>\n" % cdata(s.html()))
        out.append('<enclosure url="%s/media/episode-%d.mp3" length="%d" type="audio/mpeg"/>\n'
                   % (BASE, number, s.enclosure_length))
        out.append("<itunes:duration>%s</itunes:duration>\n" % hms(s.duration))
        out.append("<itunes:episode>%d</itunes:episode>\n<itunes:season>%d</itunes:season>\n"
                   % (number, 1 + number // 50))
        out.append("<itunes:episodeType>%s</itunes:episodeType>\n" % ("bonus" if number % 10 == 0 else "full"))
        out.append("<itunes:explicit>%s</itunes:explicit>\n" % ("true" if number % 7 == 0 else "false"))
        out.append('<itunes:image href="%s/art/episode-%d.jpg"/>\n' % (BASE, number))
        out.append("<itunes:subtitle>%s</itunes:subtitle>\n" % escape(sentence(rng, 5, 10)))
        out.append("<itunes:summary>%s</itunes:summary>\n" % escape(s.summary))
        out.append('<podcast:episode display="Episode %d">%d</podcast:episode>\n' % (number, number))
        out.append('<podcast:transcript url="%s/episodes/%d/transcript.vtt" type="text/vtt" language="en"/>\n'
                   % (BASE, number))
        out.append('<podcast:chapters url="%s/episodes/%d/chapters.json" type="application/json+chapters"/>\n'
                   % (BASE, number))
        out.append('<podcast:person role="guest" href="%s/people/%s">%s</podcast:person>\n'
                   % (BASE, s.email.split("@")[0], escape(s.author)))
        out.append('<podcast:soundbite startTime="%d" duration="45.5">%s</podcast:soundbite>\n'
                   % (rng.randrange(0, s.duration), escape(sentence(rng, 3, 6))))
        out.append('<media:content url="%s/video/episode-%d.mp4" type="video/mp4" medium="video" fileSize="%d"'
                   ' duration="%d" width="1280" height="720">\n<media:title>%s</media:title>\n'
                   '<media:thumbnail url="%s/video/episode-%d.jpg" width="640" height="360"/>\n'
                   '<media:credit role="producer">%s</media:credit>\n</media:content>\n'
                   % (BASE, number, s.enclosure_length * 3, s.duration, escape(s.title), BASE, number,
                      escape(rng.choice(NAMES))))
        out.append("</item>\n")
    out.append("</channel>\n</rss>\n")


def atom(rng, count, out):
    out.append('<?xml version="1.0" encoding="utf-8"?>\n'
               '<feed xmlns="http://www.w3.org/2005/Atom" xml:lang="en">\n')
    out.append(
        '<title type="text">Example Engineering Blog</title>\n'
        '<subtitle type="html">Notes on software, systems &amp;amp; the &lt;em&gt;odd&lt;/em&gt; recipe</subtitle>\n'
        "<id>tag:blog.example.org,2008:feed</id>\n<updated>%s</updated>\n"
        '<link rel="alternate" type="text/html" href="%s/"/>\n'
        '<link rel="self" type="application/atom+xml" href="%s/atom.xml"/>\n'
        "<author>\n<name>The Editors</name>\n<uri>%s/about/</uri>\n<email>editor@example.org</email>\n</author>\n"
        '<category term="technology" scheme="%s/topics" label="Technology"/>\n'
        '<generator uri="https://publisher.example.com/" version="6.4">Example Publisher</generator>\n'
        "<icon>%s/favicon.ico</icon>\n<logo>%s/logo.png</logo>\n"
        "<rights>© 2024 Example Engineering</rights>\n"
        % (iso(EPOCH), BASE, BASE, BASE, BASE, BASE, BASE))
    for s in stories(rng, count):
        out.append("<entry>\n")
        if s.index % 4 == 0:
            out.append('<title type="html">%s</title>\n'
                       % escape("<em>%s</em>" % escape(s.title)))
        else:
            out.append('<title type="text">%s</title>\n' % escape(s.title))
        out.append('<link rel="alternate" type="text/html" href="%s"/>\n' % s.link)
        if s.has_enclosure:
            out.append('<link rel="enclosure" type="audio/mpeg" length="%d" href="%s/media/episode-%d.mp3"/>\n'
                       % (s.enclosure_length, BASE, s.index))
        out.append("<id>tag:blog.example.org,2024:entry-%d</id>\n" % s.index)
        out.append("<published>%s</published>\n<updated>%s</updated>\n" % (iso(s.when), iso(s.updated)))
        out.append("<author>\n<name>%s</name>\n<uri>%s/authors/%s/</uri>\n<email>%s</email>\n</author>\n"
                   % (escape(s.author), BASE, s.email.split("@")[0], s.email))
        if s.index % 5 == 0:
            out.append("<contributor>\n<name>%s</name>\n</contributor>\n" % escape(rng.choice(NAMES)))
        for topic in s.categories:
            out.append('<category term=%s scheme="%s/topics" label=%s/>\n'
                       % (quoteattr(topic.lower().replace(" ", "-")), BASE, quoteattr(topic)))
        out.append('<summary type="html">%s</summary>\n' % escape(s.escaped_summary()))
        if s.index % 2:
            out.append('<content type="xhtml">\n<div xmlns="http://www.w3.org/1999/xhtml">\n%s</div>\n</content>\n'
                       % s.html().replace("&#8212;", "—").replace("&#x201C;", "“").replace("&#x201D;", "”"))
        else:
            out.append('<content type="html">%s</content>\n' % escape(s.html()))
        out.append("</entry>\n")
    out.append("</feed>\n")


def rdf(rng, count, out):
    items = list(stories(rng, count))
    out.append('<?xml version="1.0" encoding="UTF-8"?>\n<rdf:RDF %s>\n' % NS_RDF)
    out.append(
        '<channel rdf:about="%s/index.rdf">\n'
        "<title>Example Engineering Blog</title>\n<link>%s/</link>\n"
        "<description>Notes on software, systems &amp; the odd recipe</description>\n"
        "<dc:language>en</dc:language>\n<dc:rights>© 2024 Example Engineering</dc:rights>\n"
        "<dc:publisher>Example Engineering</dc:publisher>\n<dc:creator>editor@example.org (The Editors)</dc:creator>\n"
        "<dc:date>%s</dc:date>\n"
        "<sy:updatePeriod>hourly</sy:updatePeriod>\n<sy:updateFrequency>2</sy:updateFrequency>\n"
        "<sy:updateBase>2000-01-01T12:00+00:00</sy:updateBase>\n"
        '<image rdf:resource="%s/logo.png"/>\n'
        "<items>\n<rdf:Seq>\n"
        % (BASE, BASE, iso(EPOCH), BASE))
    for s in items:
        out.append('<rdf:li rdf:resource="%s"/>\n' % s.link)
    out.append('</rdf:Seq>\n</items>\n<textinput rdf:resource="%s/search"/>\n</channel>\n' % BASE)
    out.append('<image rdf:about="%s/logo.png">\n<title>Example Engineering Blog</title>\n'
               "<url>%s/logo.png</url>\n<link>%s/</link>\n</image>\n" % (BASE, BASE, BASE))
    for s in items:
        out.append('<item rdf:about="%s">\n<title>%s</title>\n<link>%s</link>\n'
                   % (s.link, escape(s.title), s.link))
        out.append("<description>%s</description>\n" % escape(s.summary))
        out.append("<content:encoded>%s</content:encoded>\n" % cdata(s.html()))
        out.append("<dc:creator>%s</dc:creator>\n" % escape(s.author))
        out.append("<dc:date>%s</dc:date>\n" % iso(s.when))
        for topic in s.categories:
            out.append("<dc:subject>%s</dc:subject>\n" % escape(topic))
        out.append("<dc:identifier>%s/?p=%d</dc:identifier>\n" % (BASE, s.index))
        if s.has_enclosure:
            out.append("<dc:format>audio/mpeg</dc:format>\n")
        out.append("</item>\n")
    out.append('<textinput rdf:about="%s/search">\n<title>Search</title>\n'
               "<description>Search the archive</description>\n<name>q</name>\n<link>%s/search</link>\n"
               "</textinput>\n</rdf:RDF>\n" % (BASE, BASE))


WRITERS = {"rss2": rss2, "atom": atom, "rdf": rdf, "podcast": podcast}


def generate(family, items, seed=1):
    """The feed as UTF-8 bytes."""
    out = []
    WRITERS[family](random.Random("%s:%d" % (family, seed)), items, out)
    return "".join(out).encode("utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--family", required=True, choices=FAMILIES)
    parser.add_argument("--items", required=True, type=int)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    if args.items < 0:
        parser.error("--items must not be negative")
    sys.stdout.buffer.write(generate(args.family, args.items, args.seed))


if __name__ == "__main__":
    main()
