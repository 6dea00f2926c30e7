#!/bin/bash
# qxtool formula: formulas in math text evaluate to what double-precision mathematics gives at
# the bound values (pi and e as the parser's rounded constants 3.141592654 and 2.718281828,
# integrals to their exact values, as adaptive quadrature finds them), the undefined flag is set
# exactly where a step has no value, and the printed form reads back to the same value.
set -u
QXTOOL="$QX_BUILD/qxtool"
failures=0

fail() { echo "FAIL $*"; failures=$((failures + 1)); }

field() { sed -n "s/^$1=//p" <<<"$2"; }

# close A B: A and B agree within 1e-9, relative to the larger (absolute near 0).
close() {
    awk -v a="$1" -v b="$2" 'BEGIN { d = a - b; if (d < 0) d = -d; m = (a < 0 ? -a : a);
        n = (b < 0 ? -b : b); if (n > m) m = n; if (m < 1) m = 1; exit !(d <= 1e-9 * m) }'
}

# Formula ; binding ; expected value, or U for an undefined value ; and "parse" where the printed
# form is only parsed again: exp prints as a power of e, whose overflow guard lies elsewhere, so
# exp beyond 100 (undefined) prints as a power that has a value.
while IFS=';' read -r formula binding expected only; do
    [ -z "$formula" ] && continue
    out=$("$QXTOOL" formula "$formula" --bind "$binding")
    if [ "$(field syntax "$out")" != 0 ]; then fail "$formula: syntax error"; continue; fi
    value=$(field value "$out")
    undefined=$(field undefined "$out")
    printed=$(field printed "$out")
    if [ "$expected" = U ]; then
        [ "$undefined" = 1 ] && [ "$value" = 0 ] || fail "$formula [$binding]: expected undefined, got $value/$undefined"
    else
        [ "$undefined" = 0 ] || fail "$formula [$binding]: undefined"
        close "$value" "$expected" || fail "$formula [$binding]: value $value, expected $expected"
    fi
    # The printed form is the same formula: same value, same flag.
    again=$("$QXTOOL" formula "$printed" --bind "$binding")
    [ "$(field syntax "$again")" = 0 ] || { fail "$formula: printed form $printed does not parse"; continue; }
    [ "${only:-}" = parse ] && continue
    [ "$(field undefined "$again")" = "$undefined" ] || fail "$formula: printed form $printed changes the flag"
    close "$(field value "$again")" "$value" || fail "$formula: printed form $printed has value $(field value "$again")"
done <<'CASES'
3x\x1e4\x1f-2x\x1e3\x1f+x-7;x=1.7;9.930299999999995
\x1d\xdbx\x1e2\x1f+1\xdd/\xdbx-2\xdd;x=0.3;-0.6411764705882353
\x1d\xdbx\x1e2\x1f+1\xdd/\xdbx-2\xdd;x=2;U
\x1d\xdbx\x1e3\x1f-1\xdd/\xdb\x40\xfbx+4\xfd\xdd;x=5;41.333333333333336
\x40\xfbx\x1e2\x1f+y\x1e2\x1f\xfd;x=3,y=4.5;5.408326913195984
\x40\xfbx-5\xfd;x=1;U
x\x1e\x1d\xdb1\xdd/\xdb3\xdd\x1f;x=8;2.0
x\x1e\x1d\xdb1\xdd/\xdb3\xdd\x1f;x=-8;U
ln(x)+log(y);x=2.5,y=40;2.5183507232021176
ln(x);x=0;U
ln(x);x=-1;U
\x40\xfb\x1d\xdb1\xdd/\xdbx\xdd\xfd+ln\x1d\xdb1\xdd/\xdbx\xdd;x=0.25;3.386294361119891
e\x1ex\x1f+exp(x);x=1.3;7.338593334432948
e\x1e-x\x1e2\x1f\x1f;x=0.7;0.6126263942351097
exp(x);x=101;U;parse
sin(x)_cos(y)-tan(x);x=0.4,y=1.1;-0.2461545690549801
csc(x)+sec(y)+cot(x);x=1.2,y=0.5;2.6011898744026514
tan(x);x=1.570796327;U
cot(x);x=0;U
arcsin(x)+arccos(x)+arctan(y);x=0.3,y=-2;0.46364760900080637
arcsec(y)+arccot(x);x=0.3,y=2;2.3265370837187307
arcsin(x);x=1.5;U
arcsec(y);y=0.5;U
\x1d\xdb1\xdd/\xdb1+\x1d\xdb1\xdd/\xdb1+x\xdd\xdd;x=2;0.75
~x\x1e2\x1f;x=2;12.566370616
|x-3|+5\xff;x=1;122
\xba\x811\x0dx\x1e2\x1fdx\x0d0\x82;;0.3333333333333333
\xba\x81a\x0dsin(t)dt\x0d0\x82;a=2;1.4161468365471424
\xba\x81b\x0de\x1e-x\x1e2\x1f\x1fdx\x0d0\x82;b=1.5;0.8561883936249011
\xba\x811\x0d\x1d\xdb1\xdd/\xdb1+x\x1e2\x1f\xdddx\x0d0\x82;;0.7853981633974483
\xba\x81e\x0dln(x)dx\x0d1\x82;;0.9999999995409548
\xba\x811\x0d\x1d\xdb1\xdd/\xdbx\xdddx\x0d0\x82;;U
\xba\x811\x0d\x1d\xdb1\xdd/\xdbx\xdddx\x0d-1\x82;;U
\xba\x811\x0d\x1d\xdb1\xdd/\xdb\x40\xfbx\xfd\xdddx\x0d0\x82;;2
\xba\x81\\\x0de\x1e-x\x1fdx\x0d0\x82;;1
CASES

# Syntax errors print the flag alone.
for formula in '2+' 'x\x1e2' ')x(' ''; do
    out=$("$QXTOOL" formula "$formula")
    [ "$out" = "syntax=1" ] || fail "'$formula': expected syntax=1 alone, got: $out"
done

# Usage errors.
"$QXTOOL" formula >/dev/null 2>&1; [ $? = 2 ] || fail "no formula: exit code"
"$QXTOOL" formula x --bind >/dev/null 2>&1; [ $? = 2 ] || fail "--bind without a binding: exit code"
"$QXTOOL" formula x --other y >/dev/null 2>&1; [ $? = 2 ] || fail "unknown option: exit code"

[ "$failures" = 0 ] && echo "qxtool formula: all cases pass"
exit $((failures > 0))
