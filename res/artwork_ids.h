/* Resource numbers of the program's artwork: icons, skin, hint marker,
   button faces and the game templates the screen reader searches for.
   Written by tw_artwork from its catalogue
   (tools/artwork/artwork_catalogue.cpp) together with artwork.rc;
   regenerate instead of editing. Plain #defines: the resource scripts
   include it too. */
#ifndef TW_RES_ARTWORK_IDS_H
#define TW_RES_ARTWORK_IDS_H

#define IDI_PROGRAM 128  /* icon128_program.ico */
#define IDI_PLAY 133  /* icon133_play.ico */
#define IDI_FOLDER 134  /* icon134_folder.ico */
#define IDB_FACE_COLLAPSE_NORMAL 138  /* face138_collapse_normal.bmp */
#define IDB_FACE_COLLAPSE_HOVER 139  /* face139_collapse_hover.bmp */
#define IDB_FACE_COLLAPSE_PRESSED 140  /* face140_collapse_pressed.bmp */
#define IDB_FACE_EXPAND_NORMAL 141  /* face141_expand_normal.bmp */
#define IDB_FACE_EXPAND_HOVER 142  /* face142_expand_hover.bmp */
#define IDB_FACE_EXPAND_PRESSED 143  /* face143_expand_pressed.bmp */
#define IDB_FACE_PLAY_HINT_NORMAL 144  /* face144_play_hint_normal.bmp */
#define IDB_FACE_PLAY_HINT_HOVER 145  /* face145_play_hint_hover.bmp */
#define IDB_FACE_PLAY_HINT_PRESSED 146  /* face146_play_hint_pressed.bmp */
#define IDB_FACE_SHOW_HINT_NORMAL 147  /* face147_show_hint_normal.bmp */
#define IDB_FACE_SHOW_HINT_HOVER 148  /* face148_show_hint_hover.bmp */
#define IDB_FACE_SHOW_HINT_PRESSED 149  /* face149_show_hint_pressed.bmp */
#define IDB_FACE_AUTOPLAY_NORMAL 150  /* face150_autoplay_normal.bmp */
#define IDB_FACE_AUTOPLAY_HOVER 151  /* face151_autoplay_hover.bmp */
#define IDB_FACE_AUTOPLAY_PRESSED 152  /* face152_autoplay_pressed.bmp */
#define IDB_FACE_STOP_NORMAL 153  /* face153_stop_normal.bmp */
#define IDB_FACE_STOP_HOVER 154  /* face154_stop_hover.bmp */
#define IDB_FACE_STOP_PRESSED 155  /* face155_stop_pressed.bmp */
#define IDB_SKIN 156  /* skin156.bmp */
#define IDB_TPL_FRAME_CORNER 157  /* tpl157_frame_corner.bmp */
#define IDB_MARKER 158  /* marker158.bmp */
#define IDB_FACE_STOP_DISABLED 159  /* face159_stop_disabled.bmp */
#define IDB_FACE_COLLAPSE_DISABLED 160  /* face160_collapse_disabled.bmp */
#define IDB_FACE_EXPAND_DISABLED 161  /* face161_expand_disabled.bmp */
#define IDB_FACE_PLAY_HINT_DISABLED 162  /* face162_play_hint_disabled.bmp */
#define IDB_FACE_SHOW_HINT_DISABLED 163  /* face163_show_hint_disabled.bmp */
#define IDB_FACE_AUTOPLAY_DISABLED 164  /* face164_autoplay_disabled.bmp */
#define IDB_TPL_POINTS_LABEL 177  /* tpl177_points_label.bmp */
#define IDB_TPL_LA_LABEL 178  /* tpl178_la_label.bmp */
#define IDB_TPL_PLA_LABEL 203  /* tpl203_pla_label.bmp */
#define IDB_TPL_OK 206  /* tpl206_ok.bmp */
#define IDB_TPL_OK_BRIGHT 207  /* tpl207_ok_bright.bmp */
#define IDB_TPL_RUST_MARKER 208  /* tpl208_rust_marker.bmp */
#define IDB_TPL_PLAY 212  /* tpl212_play.bmp */
#define IDB_TPL_PLAY_BRIGHT 213  /* tpl213_play_bright.bmp */
#define IDB_TPL_SIDE_MARK_FADING 996  /* tpl996_side_mark_fading.bmp */
#define IDB_TPL_SIDE_MARK_NARROW 997  /* tpl997_side_mark_narrow.bmp */
#define IDB_TPL_SIDE_MARK_SHORT 998  /* tpl998_side_mark_short.bmp */

#endif
