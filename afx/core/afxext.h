// Extension libraries: the record each one fills at load, and the chain that
// class and resource look-ups search after the application itself.
#pragma once
#include "afx/core/afxobj.h"

struct AFX_EXTENSION_MODULE {
    BOOL bInitialized;
    HMODULE hModule;
    HMODULE hResource;
    CRuntimeClass* pFirstSharedClass;  // the classes the library registered while loading
    void* pFirstSharedFactory;         // class factories, kept for the OLE layer
};

// Takes the classes that hModule's static initialisers registered into the record.
PELCAFX_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
// Takes the library out of the chain (deleting its CDynLinkLibrary entries) and
// drops its classes, so that no look-up reaches into a module being unloaded.
PELCAFX_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

// One entry of the chain of extension libraries. The constructor links it in
// at the head, the destructor takes it out.
class PELCAFX_API CDynLinkLibrary : public CObject {
    DECLARE_DYNAMIC(CDynLinkLibrary)
public:
    CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
    ~CDynLinkLibrary() override;

    HMODULE m_hModule;
    HMODULE m_hResource;
    CRuntimeClass* m_pFirstSharedClass;
    void* m_pFirstSharedFactory;
    BOOL m_bSystem;
    CDynLinkLibrary* m_pNextDLL;

    // The first entry of the chain; walk it with m_pNextDLL.
    static CDynLinkLibrary* GetFirst();
};

// The module whose resources the application loads first (its own, unless set).
PELCAFX_API HINSTANCE AfxGetResourceHandle();
PELCAFX_API void AfxSetResourceHandle(HINSTANCE hInstResource);
// The module that holds a resource: the application's resource module, then
// every extension library of the chain, then the framework itself; null when none has it.
PELCAFX_API HINSTANCE AfxFindResourceHandle(LPCSTR lpszName, LPCSTR lpszType);
