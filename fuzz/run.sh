#!/usr/bin/env bash
# Runs every fuzz target for a bounded time, each on its own working corpus in the build dir,
# seeded from examples/, the JSON Feed fixtures and, when present, the shared corpus of real-world
# feeds (fuzz_jsonfeed from the JSON Feed fixtures alone).
# Usage: fuzz/run.sh BUILD_DIR SECONDS_PER_TARGET
set -euo pipefail
build=$1
seconds=$2
top=$(cd "$(dirname "$0")/.." && pwd)
shared="$top/../shared/corpus"

seed_feeds() {
    local dir=$1
    cp "$top"/examples/*.xml "$dir"/ 2>/dev/null || true
    if [ -d "$shared" ]; then
        # head closing the pipe early must not end the whole run under pipefail.
        { find "$shared" -name '*.xml' -size -64k -print0 || true; } | head -z -n 4000 |
            while IFS= read -r -d '' f; do cp "$f" "$dir/$(echo "$f" | md5sum | cut -c1-16).xml"; done
    fi
}

seed_json_feeds() {
    cp "$top"/tests/jsonfeed/testdata/*.json "$1"/
}

# Small instances of the shapes that once got past the markup limits, for the fuzzer to grow.
seed_hostile_shapes() {
    local dir=$1 nested
    nested=$(printf '<e>%.0s' $(seq 200))$(printf '</e>%.0s' $(seq 200))
    printf '<!DOCTYPE r [<!ENTITY e "%s">]><rss><channel><title>&e;</title></channel></rss>' "$nested" > "$dir/shape-entity-markup.xml"
    printf '<!DOCTYPE rss [<?p "?>]><rss>%s</rss>' "$nested" > "$dir/shape-pi-quote.xml"
    printf '<!DOCTYPE rss [<?p <!-- ?>]><rss>%s</rss>' "$nested" > "$dir/shape-pi-comment.xml"
    printf '<rss><!-->-->%s]]></rss>' "$nested" > "$dir/shape-comment-start.xml"
    printf '<?xml version="1.0" encoding="UTF-7"?><rss>%s</rss>' "${nested//</+ADw-}" > "$dir/shape-utf7.xml"
    printf '<?xml version="1.0" encoding="ISO-2022-JP"?><rss><title>\033$B<!--\033(B</title>%s</rss>' "$nested" > "$dir/shape-iso2022.xml"
    printf '<!DOCTYPE r [<!ENTITY e "%s"><!ENTITY f "&e;&e;&e;&e;&e;&e;&e;&e;">]><rss><channel><title>&f;&f;&f;&f;</title></channel></rss>' \
        "$(head -c 2000 /dev/zero | tr '\0' x)" > "$dir/shape-amplification.xml"
    printf '<!DOCTYPE r [<!ENTITY %% p "<!ENTITY a \x27x\x27><!ENTITY b \x27y\x27>"> %%p;]><rss a="&a;&b;">&a;</rss>' > "$dir/shape-parameter-entity.xml"
    printf '<rss><channel><item><link href="?x=1&foo;y=2"/><category term="Caf&eacute;"/></item></channel></rss>' > "$dir/shape-attribute-entity.xml"
    printf '<!DOCTYPE rss PUBLIC "-//Netscape Communications//DTD RSS 0.91//EN" "http://my.netscape.com/publish/formats/rss-0.91.dtd"><rss version="0.91"><channel><title>&uuml;ber &#x1F605;</title></channel></rss>' > "$dir/shape-rss091.xml"
    printf '<rss a="x\r\ny\tz">\r\n<channel>a\r\nb<![CDATA[c\rd]]></channel></rss>' > "$dir/shape-line-breaks.xml"
}

# HTTP responses for fuzz_httpresponse, each behind a byte that reads it in one piece, or in
# pieces of the sizes that follow it.
seed_http_responses() {
    local dir=$1 gz body='<rss version="2.0"><channel><title>t</title></channel></rss>'
    gz=$(mktemp)
    printf '%s' "$body" | gzip -n -c > "$gz"
    printf '\000HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n%s' "${#body}" "$body" > "$dir/length.http"
    printf '\003\001\006\021HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=y\r\nhello\r\nA\r\n0123456789\r\n0\r\nX-Trailer: 1\r\n\r\n' > "$dir/chunked.http"
    printf '\000HTTP/1.1 100 Continue\r\n\r\nHTTP/1.0 200 OK\nX-Folded: a\n b\nno colon\n\n%s' "$body" > "$dir/to-close.http"
    printf '\000HTTP/1.1 204 No Content\r\nContent-Length: 3\r\n\r\n' > "$dir/no-content.http"
    { printf '\002\000\002HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n%x\r\n' "$(wc -c < "$gz")"
      cat "$gz"; printf '\r\n0\r\n\r\n'; } > "$dir/gzip-chunked.http"
    { printf '\001\007HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\n\r\n'; tail -c +11 "$gz" | head -c -8; } > "$dir/deflate-raw.http"
    { printf '\000HTTP/1.1 200 OK\r\nContent-Encoding: x-gzip\r\n\r\n'; cat "$gz" "$gz"; } > "$dir/gzip-members.http"
    rm -f "$gz"
    # Near the limits on the head (64 KiB) and on a chunk-size line (4 KiB), read in 256-byte pieces.
    { printf '\001\377HTTP/1.1 200 OK\r\nContent-Length: 2\r\nX-Long: '; head -c 65400 /dev/zero | tr '\0' a
      printf '\r\n\r\nok'; } > "$dir/long-head.http"
    { printf '\001\377HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2;'; head -c 4080 /dev/zero | tr '\0' x
      printf '\r\nok\r\n0\r\n\r\n'; } > "$dir/long-chunk-line.http"
}

status=0
for target in "$build"/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    work="$build/fuzz-corpus/$name"
    if [ ! -d "$work" ]; then
        mkdir -p "$work"
        case $name in
            fuzz_texttools) printf '%s\n' 'Jane Doe <jane@example.org>' '2003-12-13T18:30:02Z' \
                'Sat, 07 Sep 2002 00:00:01 GMT' '<p>Tom &amp; Jerry &#x1F600;</p>' > "$work/seed.txt" ;;
            fuzz_discovery)
                seed_feeds "$work"
                printf '%s' '<html><head><link rel="alternate" type="application/rss+xml" href="/feed.rss"></head></html>' > "$work/link.html"
                printf '%s' '<html><head><link type="application/atom+xml" rel="alternate" href="atom.xml"/></head></html>' > "$work/link2.html"
                printf '%s' '<html><body><a href="http://example.org/news.rdf">news</a><a href="/x.xml">x</a></body></html>' > "$work/anchor.html" ;;
            fuzz_jsonfeed) seed_json_feeds "$work" ;;
            fuzz_safehtml)
                printf '%s' '<p class=x>Tom &amp; <b>Jerry<a href="../x" onclick=y>l</a><img srcset="a 1x, b 2x">' > "$work/text.html"
                printf '%s' '<svg><math><p><table><td><style><!--</style><select><textarea></div>' > "$work/modes.html"
                printf '%s' '<div><script><!--<script></script></div></script><xmp></xmp><noscript>' > "$work/raw.html"
                printf '%s' '<p style="color: red; background: url(x)"><a href="jav&#x09;ascript:x">' > "$work/urls.html" ;;
            fuzz_parse)
                seed_feeds "$work"
                seed_hostile_shapes "$work"
                seed_json_feeds "$work" ;;
            fuzz_xmlreader)
                seed_feeds "$work"
                seed_hostile_shapes "$work" ;;
            fuzz_httpresponse) seed_http_responses "$work" ;;
            *) seed_feeds "$work" ;;
        esac
    fi
    dict=()
    case $name in
        fuzz_texttools) ;;
        fuzz_jsonfeed) dict=(-dict="$top/fuzz/json.dict") ;;
        fuzz_httpresponse) dict=(-dict="$top/fuzz/http.dict") ;;
        fuzz_safehtml) dict=(-dict="$top/fuzz/html.dict") ;;
        *) dict=(-dict="$top/fuzz/xml.dict") ;;
    esac
    # Large enough to reach the shapes that need 100 KB to 1 MB; the text tools read short strings.
    max_len=1048576
    [ "$name" = fuzz_texttools ] && max_len=65536
    [ "$name" = fuzz_safehtml ] && max_len=65536
    # Past the 64 KiB head limit, and no further.
    [ "$name" = fuzz_httpresponse ] && max_len=131072
    artifacts="$build/fuzz-artifacts/$name-"
    mkdir -p "$build/fuzz-artifacts"
    echo "== $name for ${seconds}s"
    if ! "$target" "${dict[@]}" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=4096 \
            -artifact_prefix="$artifacts" "$work" 2> "$build/$name.log"; then
        echo "$name found a problem; see $build/$name.log and $artifacts*"
        status=1
    fi
    # A target that dies before its first status line leaves none; the other targets still run.
    last=$(grep -E '^#[0-9]+' "$build/$name.log" | tail -n 1 || true)
    echo "${last:-$name wrote no status line; see $build/$name.log}"
done
exit $status
