/* Numbers of the dialog and menu templates in dialogs.rc, their controls and
   their commands. Shared by the resource script and the program's code, so
   plain #defines only. */
#ifndef TW_RES_DIALOG_IDS_H
#define TW_RES_DIALOG_IDS_H

/* Dialog templates */
#define IDD_ABOUT 100
#define IDD_MAIN 102
#define IDD_OPTIONS 130
#define IDD_BUG_REPORT 150
#define IDD_INSTRUCTIONS 151
#define IDD_LEARN_LOOK 160
#define IDD_WHAT_IT_SEES 161

/* Menus */
#define IDR_MAIN_MENU 129
#define IDR_TRAY_MENU 137

/* Main window controls */
#define IDC_AUTOPLAY 1003
#define IDC_SHOWHINT 1004
#define IDC_PLAYHINT 1005
#define IDC_COLLAPSE 1006
#define IDC_HINTVIEW 1009
#define IDC_TICKER 1010

/* Options dialog controls */
#define IDC_SPEED_GROUP 1001
#define IDC_SOUND_PLAY 1036
#define IDC_SOUND_BROWSE 1037
#define IDC_SOUND_FILE 1040
#define IDC_PLAY_TIME 1041
#define IDC_ALWAYS_PLAY_AGAIN 1042
#define IDC_ALWAYS_ON_TOP 1043
#define IDC_ALWAYS_HINT 1044
#define IDC_PLAY_SPEED 1045
#define IDC_SOUND_ON_START 1047
#define IDC_DEFAULTS 1161
#define IDC_MINIMIZE_TO_TRAY 1263

/* About box controls */
#define IDC_ABOUT_TRADEMARKS 999
#define IDC_ABOUT_LEGAL 1000
#define IDC_ABOUT_WEBSITE 1062
#define IDC_ABOUT_CONTACT 1063
#define IDC_ABOUT_SETTINGS 1064
#define IDC_ABOUT_VERSION 1065

/* Bug report and instructions windows of the support functions */
#define IDC_BUG_DESCRIPTION 1501
#define IDC_BUG_ATTACHMENT 1502
#define IDC_INSTRUCTIONS_TEXT 1511

/* "Learn the game's look" dialog controls: the picture and magnifier are
   hidden placeholders whose rectangles the dialog paints into. */
#define IDC_LEARN_PICTURE 1601
#define IDC_LEARN_MAGNIFIER 1602
#define IDC_LEARN_ELEMENTS 1603
#define IDC_LEARN_MESSAGE 1604
#define IDC_LEARN_CAPTURE 1605
#define IDC_LEARN_NAME 1606
#define IDC_LEARN_SAVE 1607
#define IDC_LEARN_BUILTIN 1608

/* "What Tarnwick sees" window controls (the picture is a hidden placeholder) */
#define IDC_SEEN_PICTURE 1611
#define IDC_SEEN_TEXT 1612

/* Text resources */
#define IDR_INSTRUCTIONS_TEXT 152

/* Menu commands */
#define ID_PROGRAM_OPTIONS 32771
#define ID_REQUEST_FEATURE 32772
#define ID_ABOUT 32774
#define ID_WEBSITE 32775
#define ID_BUG_REPORT 32777
#define ID_ROOM_TOPICS 32778
#define ID_INSTRUCTIONS 32781
#define ID_LEARN_LOOK 32782
#define ID_WHAT_IT_SEES 32783
#define ID_TRAY_RESTORE 32789
#define ID_TRAY_OPTIONS 32791
#define ID_TRAY_STOP 32797
#define ID_ROOM_TEENS 32792
#define ID_ROOM_20S 32793
#define ID_ROOM_30S 32794
#define ID_ROOM_40S 32795
#define ID_ROOM_50S 32796
#define ID_APP_EXIT 57665

#endif
