#include "ConsoleCodePage.h"

// Taken from the locale data of Wine 8.0: every locale name Wine knows, and
// the forms without a script it takes for some of them (ff-SN for
// ff-Latn-SN), whose locale Wine can make the system's (one with a number of
// its own, not a custom one such as en-DE, for which Wine takes en-US), with
// its OEM code page (LOCALE_IDEFAULTCODEPAGE) where that is not 437. A
// locale without an OEM code page of its own (Unicode only, such as hi-IN)
// reads a console in UTF-8.

namespace tarnhold::detail {

const LocaleCodePages kWineLocaleCodePages[] = {
    {720,
     "ar ar-AE ar-BH ar-DZ ar-EG ar-IQ ar-JO ar-KW ar-LB ar-LY ar-MA ar-OM ar-QA ar-SA ar-SY ar-TN ar-YE "
     "fa fa-IR ku ku-Arab ku-Arab-IQ pa-Arab pa-Arab-PK prs prs-AF sd sd-Arab sd-Arab-PK sd-PK ug ug-CN ur "
     "ur-IN ur-PK "},
    {737,
     "el el-GR "},
    {775,
     "et et-EE lt lt-LT lv lv-LV "},
    {850,
     "af af-ZA arn arn-CL bin bin-NG br br-FR ca ca-ES ca-ES-valencia co co-FR cy cy-GB da da-DK de de-AT "
     "de-CH de-DE de-DE_phoneb de-LI de-LU dsb dsb-DE en-029 en-AU en-BZ en-CA en-GB en-HK en-ID en-IE "
     "en-JM en-NZ en-TT es es-419 es-AR es-BO es-CL es-CO es-CR es-CU es-DO es-EC es-ES es-ES_tradnl es-GT "
     "es-HN es-MX es-NI es-PA es-PE es-PR es-PY es-SV es-US es-UY es-VE eu eu-ES ff ff-Latn ff-Latn-NG "
     "ff-Latn-SN ff-NG ff-SN fi fi-FI fo fo-FO fr fr-029 fr-BE fr-CA fr-CD fr-CH fr-CI fr-CM fr-FR fr-HT "
     "fr-LU fr-MA fr-MC fr-ML fr-RE fr-SN fy fy-NL ga ga-IE gd gd-GB gl gl-ES gn gn-PY gsw-FR hsb hsb-DE "
     "id id-ID is is-IS it it-CH it-IT kl kl-GL kr kr-Latn kr-Latn-NG kr-NG lb lb-LU moh moh-CA ms ms-BN "
     "ms-MY nb nb-NO nl nl-BE nl-NL nn nn-NO no nso nso-ZA oc oc-FR pt pt-BR pt-PT quc quc-Latn "
     "quc-Latn-GT quz quz-BO quz-EC quz-PE rm rm-CH se se-FI se-NO se-SE sma sma-NO sma-SE smj smj-NO "
     "smj-SE smn smn-FI sms sms-FI sv sv-FI sv-SE tn tn-BW tn-ZA tzm tzm-DZ tzm-Latn tzm-Latn-DZ wo wo-SN "
     "xh xh-ZA zu zu-ZA "},
    {852,
     "bs bs-Latn bs-Latn-BA cs cs-CZ hr hr-BA hr-HR hu hu-HU hu-HU_technl pl pl-PL ro ro-MD ro-RO sk sk-SK "
     "sl sl-SI sq sq-AL sr sr-Latn sr-Latn-BA sr-Latn-ME sr-Latn-RS tk tk-TM "},
    {855,
     "bs-Cyrl bs-Cyrl-BA sr-Cyrl sr-Cyrl-BA sr-Cyrl-ME sr-Cyrl-RS "},
    {857,
     "az az-Latn az-Latn-AZ tr tr-TR uz uz-Latn uz-Latn-UZ "},
    {862,
     "he he-IL "},
    {866,
     "az-Cyrl az-Cyrl-AZ ba ba-RU be be-BY bg bg-BG ky ky-KG mk mk-MK mn mn-Cyrl mn-MN ru ru-MD ru-RU sah "
     "sah-RU tg tg-Cyrl tg-Cyrl-TJ tg-TJ tt tt-RU uk uk-UA uz-Cyrl uz-Cyrl-UZ "},
    {874,
     "th th-TH "},
    {932,
     "ja ja-JP ja-JP_radstr "},
    {936,
     "zh zh-CN zh-CN_phoneb zh-CN_stroke zh-Hans zh-SG zh-SG_phoneb zh-SG_stroke "},
    {949,
     "ko ko-KR "},
    {950,
     "zh-HK zh-HK_radstr zh-Hant zh-MO zh-MO_radstr zh-MO_stroke zh-TW zh-TW_pronun zh-TW_radstr "},
    {1258,
     "vi vi-VN "},
    {65001,
     "am am-ET as as-IN bn bn-BD bn-IN bo bo-CN chr chr-Cher chr-Cher-US chr-US dv dv-MV dz dz-BT en-AE gu "
     "gu-IN hi hi-IN hy hy-AM ii ii-CN iu-Cans iu-Cans-CA ka ka-GE ka-GE_modern kk kk-KZ km km-KH kn kn-IN "
     "kok kok-IN ks-Deva ks-Deva-IN lo lo-LA mi mi-NZ ml ml-IN mn-Mong mn-Mong-CN mn-Mong-MN mni mni-Beng "
     "mni-IN mr mr-IN mt mt-MT my my-MM ne ne-IN ne-NP om om-ET or or-IN pa pa-Guru pa-IN ps ps-AF sa "
     "sa-IN sd-Deva sd-Deva-IN si si-LK so so-SO st st-ZA syr syr-SY ta ta-IN ta-LK te te-IN ti ti-ER "
     "ti-ET ts ts-ZA ve ve-ZA yi yi-001 "},
};
const std::size_t kWineLocaleCodePageCount = sizeof kWineLocaleCodePages / sizeof kWineLocaleCodePages[0];

}  // namespace tarnhold::detail
