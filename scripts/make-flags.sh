#!/usr/bin/env bash
# Rasterizes the flag pictures under res/img/flag/ from the public-domain
# svg-country-flags set: one PNG per row of the country table, plus the
# language flag "english" and the no-country picture.
#
# Needs npm, jq and rsvg-convert (Debian package librsvg2-bin).
# Usage: scripts/make-flags.sh [WIDTH]   (default 160 pixels)
set -euo pipefail

readonly set_name=svg-country-flags
readonly set_version=1.2.10
readonly width=${1:-160}

repo=$(cd "$(dirname "$0")/.." && pwd)
readonly table="$repo/res/data/countries/english.json"
readonly out="$repo/res/img/flag"

for tool in npm jq rsvg-convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "make-flags: '$tool' is missing (rsvg-convert comes with librsvg2-bin)" >&2
    exit 1
  fi
done
if [[ ! "$width" =~ ^[1-9][0-9]*$ ]]; then
  echo "make-flags: bad width '$width'" >&2
  exit 1
fi

# The flag set goes to a scratch folder, never into the repository.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
npm install --prefix "$scratch" --no-save --no-audit --no-fund --silent \
  "$set_name@$set_version" >/dev/null
readonly pkg="$scratch/node_modules/$set_name"
licence=$(jq -r .license "$pkg/package.json")
if [[ "$licence" != "PD" ]]; then
  echo "make-flags: $set_name $set_version is licensed '$licence', expected PD" >&2
  exit 1
fi

# Flag stem -> picture code in the set.
declare -A code
while read -r stem set_code; do
  code[$stem]=$set_code
done <<'TABLE'
afghanistan af
albania al
algeria dz
andorra ad
angola ao
antigua_and_barbuda ag
argentina ar
armenia am
australia au
austria at
azerbaijan az
bahamas bs
bahrain bh
bangladesh bd
barbados bb
belarus by
belgium be
belize bz
benin bj
bhutan bt
bolivia bo
bosnia_and_herzegovina ba
botswana bw
brazil br
brunei bn
bulgaria bg
burkina_faso bf
burundi bi
cambodia kh
cameroon cm
canada ca
cape_verde cv
central_african_republic cf
chad td
chile cl
china cn
colombia co
comoros km
congo cg
costa_rica cr
croatia hr
cuba cu
cyprus cy
czech_republic cz
democratic_republic_of_the_congo cd
denmark dk
djibouti dj
dominica dm
dominican_republic do
east_timor tl
ecuador ec
egypt eg
el_salvador sv
equatorial_guinea gq
eritrea er
estonia ee
eswatini sz
ethiopia et
fiji fj
finland fi
france fr
gabon ga
gambia gm
georgia ge
germany de
ghana gh
greece gr
grenada gd
guatemala gt
guinea gn
guinea_bissau gw
guyana gy
haiti ht
honduras hn
hungary hu
iceland is
india in
indonesia id
iran ir
iraq iq
ireland ie
israel il
italy it
ivory_coast ci
jamaica jm
japan jp
jordan jo
kazakhstan kz
kenya ke
kiribati ki
kosovo xk
kuwait kw
kyrgyzstan kg
laos la
latvia lv
lebanon lb
lesotho ls
liberia lr
libya ly
liechtenstein li
lithuania lt
luxembourg lu
macedonia mk
madagascar mg
malawi mw
malaysia my
maldives mv
mali ml
malta mt
marshall_islands mh
mauritania mr
mauritius mu
mexico mx
micronesia fm
moldova md
monaco mc
mongolia mn
montenegro me
morocco ma
mozambique mz
myanmar mm
namibia na
nauru nr
nepal np
netherlands nl
new_zealand nz
nicaragua ni
niger ne
nigeria ng
north_korea kp
norway no
oman om
pakistan pk
palau pw
palestine ps
panama pa
papua_new_guinea pg
paraguay py
peru pe
philippines ph
poland pl
portugal pt
qatar qa
romania ro
russia ru
rwanda rw
saint_kitts_and_nevis kn
saint_lucia lc
saint_vincent_and_the_grenadines vc
samoa ws
san_marino sm
sao_tome_and_principe st
saudi_arabia sa
senegal sn
serbia rs
seychelles sc
sierra_leone sl
singapore sg
slovakia sk
slovenia si
solomon_islands sb
somalia so
south_africa za
south_korea kr
south_sudan ss
spain es
sri_lanka lk
sudan sd
suriname sr
sweden se
switzerland ch
syria sy
taiwan tw
tajikistan tj
tanzania tz
thailand th
togo tg
tonga to
trinidad_and_tobago tt
tunisia tn
turkey tr
turkmenistan tm
tuvalu tv
uganda ug
ukraine ua
united_arab_emirates ae
united_kingdom gb
united_states us
uruguay uy
uzbekistan uz
vanuatu vu
vatican_city va
venezuela ve
vietnam vn
yemen ye
zambia zm
zimbabwe zw
aland_islands ax
american_samoa as
anguilla ai
aruba aw
bermuda bm
british_virgin_islands vg
cayman_islands ky
christmas_island cx
cocos_islands cc
cook_islands ck
curacao cw
england gb-eng
falkland_islands fk
faroe_islands fo
french_polynesia pf
gibraltar gi
greenland gl
guam gu
guernsey gg
hong_kong hk
isle_of_man im
jersey je
macau mo
montserrat ms
new_caledonia nc
niue nu
norfolk_island nf
northern_ireland gb-nir
northern_mariana_islands mp
pitcairn_islands pn
puerto_rico pr
saint_barthelemy bl
scotland gb-sct
sint_maarten sx
tokelau tk
turks_and_caicos_islands tc
united_states_virgin_islands vi
wales gb-wls
wallis_and_futuna wf
english gb
TABLE

mkdir -p "$out"
render() { # stem svg-file
  rsvg-convert --width "$width" --keep-aspect-ratio --format png \
    --output "$out/$1.png" "$2"
}

count=0
while IFS=$'\t' read -r id file; do
  if [[ "$file" != "$id.png" ]]; then
    echo "make-flags: row '$id' names the flag '$file', expected '$id.png'" >&2
    exit 1
  fi
  if [[ -z "${code[$id]:-}" ]]; then
    echo "make-flags: no flag code for the row '$id'; add it to the table" >&2
    exit 1
  fi
  render "$id" "$pkg/svg/${code[$id]}.svg"
  count=$((count + 1))
done < <(jq -r '.[] | [.id, .i] | @tsv' "$table")

render english "$pkg/svg/${code[english]}.svg"

# No country: a plain grey field with a darker border, 3:2.
cat >"$scratch/no_country.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="900" height="600" viewBox="0 0 900 600">
  <rect x="15" y="15" width="870" height="570" fill="#d9d9d9" stroke="#8c8c8c" stroke-width="30"/>
</svg>
SVG
render no_country "$scratch/no_country.svg"

cat >"$out/LICENSE" <<NOTE
Flag pictures

The country and region flags and the flag "english" are rasterized at
$width pixels wide from the SVG files of the npm package
$set_name $set_version ("SVG and PNG renders of all countries' flags"),
licensed "PD" (public domain): its authors took the drawings from
Wikipedia, where flags are in the public domain. Flags may carry legal
restrictions on their use other than copyright.

no_country.png is drawn by this project and is in the public domain too.

Rebuild: scripts/make-flags.sh [WIDTH]
NOTE

echo "make-flags: $count rows, english.png, no_country.png -> $out"
