/* Ids shared by the resource scripts and the code: the program's icon, pictures, catalog and
   build settings, and the wizard pages' dialog templates and their controls. Plain macros, since
   the resource compiler's preprocessor reads this file too. */
#ifndef CORVANE_RESOURCES_RESOURCE_IDS_H
#define CORVANE_RESOURCES_RESOURCE_IDS_H

/* The program's icon (an icon group), on the wizard sheet too. */
#define IDI_SETUP_ICON 101

/* Raw data: the wizard's pictures and the catalog of the build's language. */
#define IDR_WATERMARK_PICTURE 201
#define IDR_BANNER_PICTURE 202
#define IDR_CATALOG 203

/* String-table entries: the build's configuration. */
#define IDS_REGION_SETTING 204
#define IDS_LANGUAGE_SETTING 205
#define IDS_PRODUCT_ID_SETTING 206

/* Dialog templates of the wizard pages. */
#define IDD_INSTALL_DIR_PAGE 106
#define IDD_DOWNLOAD_PAGE 107
#define IDD_INTERRUPT_PAGE 108
#define IDD_ERROR_PAGE 110

/* Controls of the pages. */
#define IDC_PAGE_TITLE 1003       /* on every page */
#define IDC_PAGE_DESCRIPTION 1004 /* the banner's subtitle on the install-folder page */
#define IDC_INSTALL_DIR_LABEL 1009
#define IDC_CHANGE_INSTALL_DIR 1011
#define IDC_INSTALL_DIR 1012
#define IDC_PROGRESS_TEXT 1013
#define IDC_DOWNLOAD_EXPLANATION 1014
#define IDC_PROGRESS_BAR 1015
#define IDC_DOWNLOAD_ESTIMATE 1016 /* speed and time left, below the bar */

/* A control the code never addresses. */
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#endif
