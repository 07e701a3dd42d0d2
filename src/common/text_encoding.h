#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// The programs print their texts in one encoding chosen when they are built: Shift_JIS (code
// page 932), as they always have, or UTF-8 (-DDRAW_TEXT_ENCODING=UTF-8). Every fixed text is
// written in the source as UTF-8, readable as the Japanese it is, and turned into the build's
// encoding while compiling:
//     std::fputs(encoded<"終了しました.">, stream);
// Every character must have a Shift_JIS form in both builds, so that the two print the same
// characters; one missing from the table below stops the build instead of printing wrong bytes.

namespace shift_jis {

struct Mapping {
    char32_t code_point;
    std::uint16_t code;  // lead byte, trail byte
};

// The double-byte characters the programs print, in code point order, then those that only
// drawstat's report and messages print, each group in code point order too.
inline constexpr Mapping kDoubleByte[] = {
    {U'　', 0x8140}, {U'、', 0x8141}, {U'【', 0x8179}, {U'】', 0x817A}, {U'あ', 0x82A0},
    {U'い', 0x82A2}, {U'え', 0x82A6}, {U'が', 0x82AA}, {U'き', 0x82AB}, {U'く', 0x82AD},
    {U'け', 0x82AF}, {U'こ', 0x82B1}, {U'さ', 0x82B3}, {U'し', 0x82B5}, {U'じ', 0x82B6},
    {U'す', 0x82B7}, {U'せ', 0x82B9}, {U'そ', 0x82BB}, {U'た', 0x82BD}, {U'だ', 0x82BE},
    {U'つ', 0x82C2}, {U'て', 0x82C4}, {U'で', 0x82C5}, {U'と', 0x82C6}, {U'な', 0x82C8},
    {U'に', 0x82C9}, {U'ね', 0x82CB}, {U'の', 0x82CC}, {U'は', 0x82CD}, {U'ま', 0x82DC},
    {U'み', 0x82DD}, {U'め', 0x82DF}, {U'も', 0x82E0}, {U'よ', 0x82E6}, {U'ら', 0x82E7}, {U'り', 0x82E8},
    {U'れ', 0x82EA}, {U'を', 0x82F0}, {U'ん', 0x82F1}, {U'ァ', 0x8340}, {U'イ', 0x8343},
    {U'オ', 0x8349}, {U'カ', 0x834A}, {U'グ', 0x834F}, {U'コ', 0x8352}, {U'テ', 0x8365},
    {U'ド', 0x8368}, {U'ヌ', 0x836B}, {U'フ', 0x8374}, {U'プ', 0x8376}, {U'マ', 0x837D},
    {U'ラ', 0x8389}, {U'ル', 0x838B}, {U'レ', 0x838C}, {U'ロ', 0x838D}, {U'ン', 0x8393},
    {U'・', 0x8145}, {U'ー', 0x815B}, {U'一', 0x88EA}, {U'万', 0x969C}, {U'上', 0x8FE3}, {U'中', 0x9286},
    {U'乗', 0x8FE6}, {U'乱', 0x9790}, {U'了', 0x97B9}, {U'二', 0x93F1}, {U'付', 0x9574},
    {U'以', 0x88C8}, {U'会', 0x89EF}, {U'使', 0x8E67}, {U'個', 0x8CC2}, {U'値', 0x926C},
    {U'偏', 0x95CE}, {U'億', 0x89AD}, {U'兆', 0x929B}, {U'入', 0x93FC}, {U'全', 0x9153},
    {U'再', 0x8DC4}, {U'出', 0x8F6F}, {U'分', 0x95AA}, {U'初', 0x8F89}, {U'別', 0x95CA},
    {U'割', 0x8A84}, {U'力', 0x97CD}, {U'効', 0x8CF8}, {U'合', 0x8D87}, {U'同', 0x93AF},
    {U'周', 0x8EFC}, {U'回', 0x89F1}, {U'図', 0x907D}, {U'均', 0x8BCF}, {U'報', 0x95F1},
    {U'場', 0x8FEA}, {U'大', 0x91E5}, {U'央', 0x899B}, {U'定', 0x92E8}, {U'実', 0x8EC0},
    {U'対', 0x91CE}, {U'差', 0x8DB7}, {U'布', 0x957A}, {U'幅', 0x959D}, {U'平', 0x95BD},
    {U'度', 0x9378}, {U'式', 0x8EAE}, {U'当', 0x9396}, {U'形', 0x8C60}, {U'後', 0x8CE3},
    {U'必', 0x954B}, {U'情', 0x8FEE}, {U'抽', 0x928A}, {U'指', 0x8E77}, {U'探', 0x9254},
    {U'改', 0x89FC}, {U'数', 0x9094}, {U'断', 0x9266}, {U'方', 0x95FB}, {U'時', 0x8E9E},
    {U'書', 0x8F91}, {U'最', 0x8DC5}, {U'期', 0x8AFA}, {U'未', 0x96A2}, {U'果', 0x89CA},
    {U'棒', 0x965F}, {U'検', 0x8C9F}, {U'標', 0x9557}, {U'毎', 0x9688}, {U'比', 0x94E4},
    {U'決', 0x8C88}, {U'測', 0x91AA}, {U'満', 0x969E}, {U'準', 0x8F80}, {U'点', 0x935F},
    {U'無', 0x96B3}, {U'版', 0x94C5}, {U'率', 0x97A6}, {U'理', 0x979D}, {U'生', 0x90B6},
    {U'由', 0x9752}, {U'画', 0x89E6}, {U'略', 0x97AA}, {U'盛', 0x90B7}, {U'目', 0x96DA},
    {U'研', 0x8CA4}, {U'確', 0x8A6D}, {U'示', 0x8EA6}, {U'種', 0x8EED}, {U'究', 0x8B86},
    {U'簡', 0x8AC8}, {U'終', 0x8F49}, {U'結', 0x8C8B}, {U'総', 0x918D}, {U'自', 0x8EA9},
    {U'色', 0x9046}, {U'行', 0x8D73}, {U'表', 0x955C}, {U'要', 0x9776}, {U'記', 0x8B4C},
    {U'試', 0x8E8E}, {U'論', 0x985F}, {U'転', 0x935D}, {U'較', 0x8A72}, {U'通', 0x92CA},
    {U'選', 0x9149}, {U'重', 0x8F64}, {U'録', 0x985E}, {U'長', 0x92B7}, {U'面', 0x96CA},
    {U'頻', 0x9570}, {U'（', 0x8169}, {U'）', 0x816A}, {U'－', 0x817C}, {U'２', 0x8251},
    {U'：', 0x8146}, {U'＝', 0x8181}, {U'Ａ', 0x8260}, {U'Ｂ', 0x8261}, {U'Ｄ', 0x8263},
    {U'Ｅ', 0x8264}, {U'Ｋ', 0x826A}, {U'Ｌ', 0x826B}, {U'Ｎ', 0x826D}, {U'Ｏ', 0x826E},
    {U'Ｒ', 0x8271}, {U'Ｕ', 0x8274}, {U'Ｚ', 0x8279},
    // drawstat
    {U'う', 0x82A4}, {U'か', 0x82A9}, {U'ぎ', 0x82AC}, {U'ず', 0x82B8}, {U'っ', 0x82C1},
    {U'ど', 0x82C7}, {U'ば', 0x82CE}, {U'む', 0x82DE}, {U'や', 0x82E2}, {U'る', 0x82E9},
    {U'わ', 0x82ED}, {U'ア', 0x8341}, {U'ィ', 0x8342}, {U'エ', 0x8347}, {U'ク', 0x834E},
    {U'シ', 0x8356}, {U'ジ', 0x8357}, {U'ス', 0x8358}, {U'セ', 0x835A}, {U'タ', 0x835E},
    {U'ッ', 0x8362}, {U'デ', 0x8366}, {U'ト', 0x8367}, {U'バ', 0x836F}, {U'ビ', 0x8372},
    {U'ブ', 0x8375}, {U'ペ', 0x8379}, {U'ボ', 0x837B}, {U'ム', 0x8380}, {U'ョ', 0x8387},
    {U'リ', 0x838A}, {U'不', 0x9573}, {U'他', 0x91BC}, {U'代', 0x91E3},
    {U'何', 0x89BD}, {U'作', 0x8DEC}, {U'併', 0x95B9}, {U'側', 0x91A4}, {U'先', 0x90E6},
    {U'切', 0x90D8}, {U'判', 0x94BB}, {U'加', 0x89C1}, {U'区', 0x8BE6}, {U'収', 0x8EFB},
    {U'取', 0x8EE6}, {U'可', 0x89C2}, {U'号', 0x8D86}, {U'名', 0x96BC}, {U'告', 0x8D90},
    {U'問', 0x96E2}, {U'多', 0x91BD}, {U'始', 0x8E6E}, {U'字', 0x8E9A}, {U'専', 0x90EA}, {U'少', 0x8FAD},
    {U'幾', 0x8AF4}, {U'描', 0x9560}, {U'操', 0x9180}, {U'整', 0x90AE}, {U'文', 0x95B6},
    {U'既', 0x8AF9}, {U'日', 0x93FA}, {U'明', 0x96BE}, {U'査', 0x8DB8}, {U'欄', 0x9793}, {U'残', 0x8E63},
    {U'水', 0x9085}, {U'用', 0x9770}, {U'番', 0x94D4}, {U'省', 0x8FC8}, {U'空', 0x8BF3},
    {U'算', 0x8E5A}, {U'累', 0x97DD}, {U'続', 0x91B1}, {U'複', 0x95A1}, {U'見', 0x8CA9}, {U'覧', 0x9797},
    {U'言', 0x8CBE}, {U'計', 0x8C76}, {U'許', 0x8B96}, {U'説', 0x90E0}, {U'読', 0x93C7},
    {U'警', 0x8C78}, {U'超', 0x92B4}, {U'込', 0x8D9E}, {U'途', 0x9372}, {U'違', 0x88E1},
    {U'間', 0x8AD4}, {U'集', 0x8F57}, {U'頭', 0x93AA}, {U'題', 0x91E8}, {U'？', 0x8148},
    // the reasons the system gives for refusing a file, in drawstat's messages
    {U'へ', 0x82D6}, {U'ォ', 0x8348}, {U'ソ', 0x835C}, {U'ダ', 0x835F}, {U'ハ', 0x836E},
    {U'パ', 0x8370}, {U'メ', 0x8381}, {U'モ', 0x8382}, {U'体', 0x91CC}, {U'制', 0x90A7},
    {U'前', 0x914F}, {U'古', 0x8CC3}, {U'子', 0x8E71}, {U'引', 0x88F8}, {U'応', 0x899E},
    {U'手', 0x8EE8}, {U'扱', 0x88B5}, {U'新', 0x9056}, {U'正', 0x90B3}, {U'的', 0x9349},
    {U'移', 0x88DA}, {U'置', 0x9275}, {U'装', 0x9195}, {U'足', 0x91AB}, {U'述', 0x8F71},
    {U'量', 0x97CA}, {U'開', 0x8A4A}, {U'限', 0x8CC0},
    // drawstat's figures of a run and the command that makes it again
    {U'下', 0x89BA}, {U'囲', 0x88CD}, {U'小', 0x8FAC}, {U'桁', 0x8C85}, {U'止', 0x8E7E},
    {U'範', 0x94CD}, {U'～', 0x8160},
    // drawstat's comparison of runs that share hits
    {U'共', 0x8BA4}, {U'片', 0x95D0}, {U'除', 0x8F9C},
};

// Half-width katakana take one byte each.
inline constexpr char32_t kHalfWidthFirst = 0xFF61;
inline constexpr char32_t kHalfWidthLast = 0xFF9F;
inline constexpr unsigned kHalfWidthFirstByte = 0xA1;

struct Character {
    char32_t code_point;
    std::size_t utf8_length;
};

// The two helpers below are constexpr, not consteval: clang 14 refuses consteval calls whose
// arguments come from the consteval templates further down. They still run only while compiling,
// because kEncoded must be a constant.

constexpr Character decode_utf8(const char* text)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    char32_t code_point = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        code_point = (code_point << 6) | (byte(i) & 0x3F);
    return {code_point, length};
}

// Returns the code, one byte or two; throwing here makes the compiler reject the text.
constexpr unsigned encode_character(char32_t code_point)
{
    if (code_point < 0x80)
        return code_point;
    if (code_point >= kHalfWidthFirst && code_point <= kHalfWidthLast)
        return code_point - kHalfWidthFirst + kHalfWidthFirstByte;
    for (Mapping mapping : kDoubleByte)
        if (mapping.code_point == code_point)
            return mapping.code;
    throw "character missing from the Shift_JIS table";
}

template <std::size_t N>
struct Utf8Text {
    char bytes[N]{};
    consteval Utf8Text(const char (&text)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
            bytes[i] = text[i];
    }
};

// The encoded length, the terminating NUL included.
template <std::size_t N>
consteval std::size_t encoded_size(const Utf8Text<N>& text)
{
    std::size_t size = 1;
    for (std::size_t i = 0; i + 1 < N;) {
        Character c = decode_utf8(text.bytes + i);
        size += encode_character(c.code_point) > 0xFF ? 2 : 1;
        i += c.utf8_length;
    }
    return size;
}

// The UTF-8 text itself, once every character in it is known to have a Shift_JIS form.
template <std::size_t N>
consteval std::array<char, N> checked_utf8(const Utf8Text<N>& text)
{
    std::array<char, N> copy{};
    for (std::size_t i = 0; i + 1 < N;) {
        Character c = decode_utf8(text.bytes + i);
        encode_character(c.code_point);
        i += c.utf8_length;
    }
    for (std::size_t i = 0; i < N; ++i)
        copy[i] = text.bytes[i];
    return copy;
}

template <Utf8Text text>
consteval auto encode()
{
    std::array<char, encoded_size(text)> encoded{};
    std::size_t out = 0;
    for (std::size_t i = 0; i + 1 < sizeof text.bytes;) {
        Character c = decode_utf8(text.bytes + i);
        unsigned code = encode_character(c.code_point);
        if (code > 0xFF)
            encoded[out++] = static_cast<char>(code >> 8);
        encoded[out++] = static_cast<char>(code & 0xFF);
        i += c.utf8_length;
    }
    return encoded;
}

template <Utf8Text text>
inline constexpr auto kEncoded = encode<text>();

template <Utf8Text text>
inline constexpr auto kCheckedUtf8 = checked_utf8(text);

}  // namespace shift_jis

// The Shift_JIS form of a UTF-8 literal, NUL-terminated, in static storage, whatever the build.
template <shift_jis::Utf8Text text>
inline constexpr const char* cp932 = shift_jis::kEncoded<text>.data();

// The literal itself, checked as every text of the programs is.
template <shift_jis::Utf8Text text>
inline constexpr const char* utf8 = shift_jis::kCheckedUtf8<text>.data();

// The text in the build's encoding: what the programs print.
#ifdef DRAW_TEXT_UTF8
inline constexpr bool kTextIsUtf8 = true;
template <shift_jis::Utf8Text text>
inline constexpr const char* encoded = utf8<text>;
#else
inline constexpr bool kTextIsUtf8 = false;
template <shift_jis::Utf8Text text>
inline constexpr const char* encoded = cp932<text>;
#endif
